// KmWrapper<Base>: what the five KM wrapper classes share on top of their instrument-class
// base: the KMC driver table, the command and query helpers with the readiness rule, and
// the session operations whose one body serves several classes.
#pragma once
#include <string>

#include "framework/driver_wrapper_base.h"
#include "wrappers/km2100/km_model.h"
#include "wrappers/km2100/kmc_driver_api.h"

namespace zn::km {

template <class Base>
class KmWrapper : public Base {
 public:
  KmWrapper(const wchar_t* type, const wchar_t* driver);

  // Shared bodies (power source, load, digital I/O, signal source unless overridden).
  int LoadDriver(const wchar_t* name) override;
  int32_t ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                            const wchar_t* options, const wchar_t* reserved) override;
  int32_t ZnClose() override;
  int32_t ZnGetInstrInfo(char* answer) override;

  const KmcDriverApi& Kmc() const { return m_kmc; }

 protected:
  bool Ready() const { return this->m_hDriver && this->m_vi; }
  // After the base LoadDriver: the driver table from the module now held, the inherent
  // block copied, and the simulation flag from the settings file.
  void BindLoadedDriver();
  // Opens the session through KMC_InitWithOptions with ANSI texts; the last status is the
  // driver's. Then the command termination is configured when the driver offers it.
  int32_t OpenSession(const wchar_t* resource, unsigned short idQuery, unsigned short reset, const wchar_t* options);

  // Each helper: -201 without sending when the entry is missing; otherwise the driver's
  // status becomes the last status and is returned.
  int32_t Send(const std::string& command);
  int32_t Write(const char* format, ...);
  int32_t QueryText(const std::string& query, char* reply /* kReplySize */);
  // The query with the caller's buffer as the driver's reply buffer, left as the driver
  // leaves it (a local one when the caller passes none).
  int32_t QueryIntoCaller(const std::string& query, char* answer);
  int32_t QueryBool(const std::string& query, ViBoolean* value);
  int32_t QueryLong(const std::string& query, ViInt32* value);
  int32_t QuerySingle(const std::string& query, float* value);
  // The channel text of the power source and the load: "ch3" -> "3" (after the base
  // setter has run).
  void NumberChannelText(const wchar_t* channel);
  // "STAT:QUES?" mapped to the status-word pair, then "STAT:OPER?". Returns the second
  // query's own status, so that a driver without the entry never reports an earlier
  // success.
  int32_t ReadStatusWords(int lowMask, int highMask, int* out);
  // An integer query answered as "%ld" (0 after a failed query).
  int32_t QueryLongAnswer(const char* query, char* answer);
  // "SYST:ERR?" with the caller's buffer of 256 as the driver's reply buffer.
  int32_t QuerySystemError(char* answer);
  // "Accepted": nothing is sent, the last status becomes 0.
  int32_t Accept();
  // An answer of at most 99 characters into a caller buffer of 100.
  static void Answer(char* answer, const std::string& text);
  static void AnswerFormat(char* answer, const char* format, ...);
  // A whole reply into a caller buffer of 256.
  static void AnswerReply(char* answer, const char* reply);

  KmcDriverApi m_kmc;
};


}  // namespace zn::km
