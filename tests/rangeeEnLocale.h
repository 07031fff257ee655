// The fixture of the line editor's pure tables (the key reader, the layout):
// each row sets the C library's LC_CTYPE for itself alone, and an alarm
// fails a row whose code would loop, rather than the whole run hanging.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>

class RangeeEnLocale : public testing::Test {
protected:
    void SetUp() override { alarm(20); }
    void TearDown() override
    {
        alarm(0);
        std::setlocale(LC_CTYPE, "C");
    }
    static void locale(const char* nom) { ASSERT_NE(std::setlocale(LC_CTYPE, nom), nullptr) << nom; }
};
