#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Calendar rules are tested in a fixed zone; tests that need another set TZ themselves.
    setenv("TZ", "UTC", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
