#pragma once
#include "qt_pch.h"
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
