/* The generated host header is C as well: a C host declares and calls through it. */
#include <zn_wrapper.h>

int zn_install_c_check(ZnHandle handle) {
  char answer[ZN_TEXT_BUFFER];
  int (*set_voltage)(ZnHandle, const char*, const char*) = KorPow_SetVoltage;
  int (*get_elog)(int, ZnHandle, const char*, char*) = KorDMM_GetELogData;
  struct ZnControlArgs request = {"KM2100_Get", 0, 0, 0, 0};
  (void)set_voltage;
  (void)get_elog;
  (void)request;
  return GetLastStatus(handle) + ZnGetInstrInfo(handle, answer);
}
