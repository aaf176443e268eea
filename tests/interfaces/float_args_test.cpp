// KorIO_SetPwmDuty and KorIO_SetAnalVoltage take their second argument as a float by
// value: the operation receives exactly the bits the caller passed, and the first
// argument beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "iflib_fixture.h"
#include "zn_wrapper.h"

namespace iftest {
namespace {

// Comparing bits rather than floats matters for two of the values: NaN is unequal even to itself,
// and -0.0f equals 0.0f although their sign bits differ.
uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

const float kValues[] = {0.5f, 0.1f, -3.75f, 1e-7f, -0.0f, std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::quiet_NaN()};

class FloatArgs : public ::testing::TestWithParam<Form> {};

TEST_P(FloatArgs, ArriveExactly) {
  const IfLibrary& lib = Lib(GetParam());
  // 3 is the kind of the io family; at() throws if the library gave no such object.
  CObject* io = lib.Recorders().at(3);
  // The type comes from the declaration in zn_wrapper.h, so the compiler passes the argument as
  // that prototype says.
  const auto duty = reinterpret_cast<decltype(&KorIO_SetPwmDuty)>(lib.Symbol("KorIO_SetPwmDuty"));
  const auto voltage = reinterpret_cast<decltype(&KorIO_SetAnalVoltage)>(lib.Symbol("KorIO_SetAnalVoltage"));
  ASSERT_NE(duty, nullptr);
  ASSERT_NE(voltage, nullptr);

  // Counts up with each value, so a first argument left over from an earlier round cannot pass for
  // the current one.
  int channel = 0;
  for (float value : kValues) {
    ++channel;
    intptr_t first = 0;
    uint32_t bits = 0;
    EXPECT_EQ(duty(io, channel, value), kIfReached);
    EXPECT_EQ(lib.TakeReached(io).last, "io:KorIO_SetPwmDuty");
    // Fatal, since the two comparisons below mean nothing unless the recorded values were fetched.
    ASSERT_EQ(lib.LastFloat(io, first, bits), 0);
    EXPECT_EQ(first, channel);
    EXPECT_EQ(bits, Bits(value)) << value;

    // Also differs per round: channel 2 gives 0x2468.
    const intptr_t unread = static_cast<intptr_t>(0x1234) * channel;
    EXPECT_EQ(voltage(io, unread, value), kIfReached);
    EXPECT_EQ(lib.TakeReached(io).last, "io:KorIO_SetAnalVoltage");
    ASSERT_EQ(lib.LastFloat(io, first, bits), 0);
    EXPECT_EQ(first, unread);
    EXPECT_EQ(bits, Bits(value)) << value;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, FloatArgs, ::testing::Values(Form::Newer, Form::Earlier),
                         [](const auto& info) { return std::string(FormName(info.param)); });

}  // namespace
}  // namespace iftest
