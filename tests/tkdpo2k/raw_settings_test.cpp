// The settings on the driver's raw SCPI functions, one row per call.
#include "tkdpo2k/op_rows.h"

namespace tktest {
namespace {

const char* const kRead = "viRead count=260";

class RawSettings : public OpRows {
 protected:
  void SetUp() override {
    OpRows::SetUp();
    Open();
  }
};

TEST_F(RawSettings, LockAndAcquisitionState) {
  Run({
      {"KorDSO_SetLockState", {"1"}, 0, {"viWrite LOCK 1\n"}},
      {"KorDSO_SetLockState", {"on"}, 0, {"viWrite LOCK 1\n"}},
      {"KorDSO_SetLockState", {"ALL"}, 0, {"viWrite LOCK 0\n"}},
      {"KorDSO_SetLockState", {"off"}, 0, {"viWrite LOCK 0\n"}},
      {"KorDSO_SetLockState", {"2"}, 0, {"viWrite LOCK 0\n"}},
      {"KorDSO_SetAcqurieState", {"On"}, 0, {"viWrite ACQ:STATE  1\n"}},
      {"KorDSO_SetAcqurieState", {"1"}, 0, {"viWrite ACQ:STATE  1\n"}},
      {"KorDSO_SetAcqurieState", {"RUN"}, 0, {"viWrite ACQ:STATE  0\n"}},
      {"KorDSO_SetAcqurieState", {""}, 0, {"viWrite ACQ:STATE  0\n"}},
  });
}

TEST_F(RawSettings, ScalesAndInversion) {
  Run({
      {"KorDSO_SetChannelParameter", {"1", "500us", "20mV"}, 0, {"viWrite HOR:SCAL 0.0005\n", "viWrite CH1:SCAL 0.02\n"}},
      {"KorDSO_SetChannelParameter", {"ch2", "2", "1"}, 0, {"viWrite HOR:SCAL 2\n", "viWrite CH2:SCAL 1\n"}},
      {"KorDSO_SetChannelParameter", {"1", "3 fortnights", "7 volts"}, 0,
       {"viWrite HOR:SCAL 3\n", "viWrite CH1:SCAL 7\n"}},
      {"KorDSO_GetChannelParameter", {"2"}, 2, {"viWrite HOR:SCAL?\n", kRead, "viWrite CH2:SCAL?\n", kRead}, {"3", "1"}},
      {"KorDSO_SetChannelInvert", {"2", "ON"}, 0, {"viWrite CH2:INV ON\n"}},
      // The state goes as it is given; the instrument decides what it takes.
      {"KorDSO_SetChannelInvert", {"2", "upside down"}, 0, {"viWrite CH2:INV upside down\n"}},
      {"KorDSO_GetChannelInvert", {"ch2"}, 1, {"viWrite CH2:INV?\n", kRead}, {"1\n"}},
      {"KorDSO_SetChannelInvert", {"2", "0"}, 0, {"viWrite CH2:INV 0\n"}},
      {"KorDSO_GetChannelInvert", {"2"}, 1, {"viWrite CH2:INV?\n", kRead}, {"0\n"}},
  });
}

TEST_F(RawSettings, Offsets) {
  Instrument().State()["CH1:OFFS"] = "0.5";
  Run({
      {"KorDSO_SetOffSet", {"t", "0.001"}, 0, {"viWrite :HOR:DEL:TIME 0.001\n"}},
      {"KorDSO_GetOffSet", {"TIME"}, 1, {"viWrite :HOR:DEL:TIM?\n", kRead}, {"1.0000E-3\n"}},
      {"KorDSO_SetOffSet", {"Tim", "-2e-6"}, 0, {"viWrite :HOR:DEL:TIME -2e-06\n"}},
      {"KorDSO_SetOffSet", {"time", "later"}, 0, {"viWrite :HOR:DEL:TIME 0\n"}},
      {"KorDSO_SetOffSet", {"ch1", "1.5"}, 0, {"viWrite CH1:POS 1.5\n"}},
      {"KorDSO_SetChannelParameter", {"1", "1ms", "2"}, 0, {"viWrite HOR:SCAL 0.001\n", "viWrite CH1:SCAL 2\n"}},
      // On screen: scale times position plus the channel's offset.
      {"KorDSO_GetOffSet", {"1"}, 1,
       {"GetAttributeViReal64 name=\"CH1\" attr=1250002", "viWrite CH1:SCAL?\n", kRead, "viWrite CH1:POS?\n", kRead},
       {"3.5"}},
      // A selector that is no channel falls back to the object's own channel, here none.
      {"KorDSO_SetOffSet", {"times", "1"}, 0, {"viWrite CH0:POS 1\n"}},
  });
}

TEST_F(RawSettings, AFailingStepEndsTheOperation) {
  Fail("tkdpo2k_viWrite", -4);
  Run({{"KorDSO_SetChannelParameter", {"1", "1", "1"}, 0, {"viWrite HOR:SCAL 1\n"}, {}, -4}});
  Fail("tkdpo2k_viRead", -5);
  Run({{"KorDSO_GetChannelParameter", {"1"}, 2, {"viWrite HOR:SCAL?\n", kRead}, {}, -5}});
  Fail("tkdpo2k_viRead", -6, 2);
  Run({{"KorDSO_GetChannelParameter", {"1"}, 2, {"viWrite HOR:SCAL?\n", kRead, "viWrite CH1:SCAL?\n", kRead}, {}, -6}});
  // The inversion's reply is copied whatever its read gave; a failed write reads nothing.
  Fail("tkdpo2k_viRead", -7);
  Run({{"KorDSO_GetChannelInvert", {"1"}, 1, {"viWrite CH1:INV?\n", kRead}, {""}, -7}});
  Fail("tkdpo2k_viWrite", -8);
  Run({{"KorDSO_GetChannelInvert", {"1"}, 1, {"viWrite CH1:INV?\n"}, {}, -8}});
  Fail("tkdpo2k_viWrite", -9);
  Run({{"KorDSO_GetOffSet", {"t"}, 1, {"viWrite :HOR:DEL:TIM?\n"}, {""}, -9}});
  Fail("tkdpo2k_GetAttributeViReal64", -10);
  Run({{"KorDSO_GetOffSet", {"1"}, 1, {"GetAttributeViReal64 name=\"CH1\" attr=1250002"}, {}, -10}});
  Fail("tkdpo2k_viRead", -11, 2);
  Run({{"KorDSO_GetOffSet", {"1"}, 1,
        {"GetAttributeViReal64 name=\"CH1\" attr=1250002", "viWrite CH1:SCAL?\n", kRead, "viWrite CH1:POS?\n", kRead},
        {},
        -11}});
}

TEST_F(RawSettings, AWarningIsNoFailure) {
  // A reply that fills the whole count comes with a warning; the operation goes on.
  znsim::Hub::Get().ScriptReply(kLan, "HOR:SCAL?", std::string(260, '7'), 1, true);
  Run({{"KorDSO_GetChannelParameter", {"1"}, 2, {"viWrite HOR:SCAL?\n", kRead, "viWrite CH1:SCAL?\n", kRead},
        {"7.77778e+259", "1"}, 0}});
}

}  // namespace
}  // namespace tktest
