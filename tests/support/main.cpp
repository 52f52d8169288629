#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
  // Five hours behind UTC all year, so that local time is neither the machine's nor UTC by luck.
  setenv("TZ", "EST5", 1);
  tzset();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
