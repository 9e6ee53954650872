// Every test file includes the test framework.
#pragma once
#include "std_pch.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
