// Km1800Settings<Base>: the setting bodies the power source and the load share: levels by
// limit name, triggers with their peer notice, list modes, ranges and steps, the getter
// rule, and the notices to the peer wrappers.
#pragma once
#include "wrappers/km1800/km1800_readings.h"

namespace zn::km1800 {

inline constexpr int kAttrTriggered = 613;
inline constexpr int kAttrTraceStopped = 614;

template <class Base>
class Km1800Settings : public Km1800Readings<Base> {
 public:
  using Km1800Readings<Base>::Km1800Readings;

 protected:
  // SetVoltage and SetCurrent by the limit-name table (the selection comes first).
  int SetLevel(const char* name, const char* value, bool current);
  // GetVoltage: the query of the name, or none (an empty answer).
  int GetVoltageByName(const char* name, char* out);
  // The getter rule: the query with no capacity, at most 99 characters of the reply.
  int GetByRule(const char* query, char* out);
  int SetListFunction(const char* mode);
  // A list limit by name; -201 after the selection for a name outside the table.
  int SetListLimit(const char* name, const char* value);
  // "<head> %d,%s" with the step's number and the value.
  int SetListPoint(const char* head, const char* step, const char* value);
  // "*TRG", then attribute 613 to every peer, whatever the write gave.
  int TriggerAndTellPeers();
  // "TRAC:FEED:CONT %s", then attribute 614 to every peer when the text stops the feed.
  int SetFeedControl(const char* text);
  // Nothing sent: 0 with driver module and session, else -201; the last status stays.
  int AcceptWhenReady() const { return this->Ready() ? StatusSuccess : StatusNotReady; }

 private:
  void TellPeers(int id);
};

}  // namespace zn::km1800
