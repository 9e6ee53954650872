#pragma once
// Copies of owned sub-records for the Clone operations of composite records.
#include <memory>

#include "foundation/record.h"

template <class T>
std::unique_ptr<T> CloneRecord(const T& rec) {
  return std::unique_ptr<T>(static_cast<T*>(rec.Clone()));
}
