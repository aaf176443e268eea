#include "wrappers/km1800/km1800_settings.h"

#include <vector>

#include "framework/bases/load_wrapper_base.h"
#include "framework/bases/power_wrapper_base.h"
#include "platform/format.h"
#include "platform/shell_strings.h"
#include "wrappers/km1800/keyword_maps.h"

namespace zn::km1800 {

template <class Base>
int Km1800Settings<Base>::SetLevel(const char* name, const char* value, bool current) {
  if (!this->Ready()) return StatusNotReady;
  this->SelectOwnChannel();
  const LimitRow* row = FindLimit(name);
  const char* form = row ? (current ? row->setCurrent : row->setVoltage) : nullptr;
  if (form) return this->WriteUnselected(FormatA(form, value));
  return this->WriteUnselected(FormatA(current ? kOtherSetCurrent : kOtherSetVoltage, name, value));
}

template <class Base>
int Km1800Settings<Base>::GetVoltageByName(const char* name, char* out) {
  if (!this->Ready()) return StatusNotReady;
  this->SelectOwnChannel();
  const LimitRow* row = FindLimit(name);
  if (!row || !row->getVoltage) {
    // No query: the selection's status, and an empty answer unless it failed.
    if (this->m_status >= 0) this->Answer(out, "", 99);
    return this->m_status;
  }
  char reply[kReplySize];
  const int status = this->ReadUnselected(row->getVoltage, false, 0, reply);
  if (status >= 0) this->Answer(out, reply, 99);
  return status;
}

template <class Base>
int Km1800Settings<Base>::GetByRule(const char* query, char* out) {
  if (!this->Ready()) return StatusNotReady;
  return this->Get(query, false, 0, out, 99);
}

template <class Base>
int Km1800Settings<Base>::SetListFunction(const char* mode) {
  if (!this->Ready()) return StatusNotReady;
  const char* mapped = FindAlias(kListModes, mode);
  return this->WriteForm("LIST:FUNC %s", mapped ? mapped : mode);
}

template <class Base>
int Km1800Settings<Base>::SetListLimit(const char* name, const char* value) {
  if (!this->Ready()) return StatusNotReady;
  this->SelectOwnChannel();
  const char* form = FindAlias(kListRanges, name);
  if (!form) return StatusNotReady;
  return this->WriteUnselected(FormatA(form, value));
}

template <class Base>
int Km1800Settings<Base>::SetListPoint(const char* head, const char* step, const char* value) {
  if (!this->Ready()) return StatusNotReady;
  return this->WriteText(FormatA("%s %d,%s", head, StrToIntA(step), value));
}

template <class Base>
void Km1800Settings<Base>::TellPeers(int id) {
  // A copy: a peer's answer may add peers, never while they are walked.
  const std::vector<newer::CDriverWrapperBase*> peers = this->m_arrExtPeers;
  for (newer::CDriverWrapperBase* peer : peers) peer->ZnSetAttribute(id, nullptr);
}

template <class Base>
int Km1800Settings<Base>::TriggerAndTellPeers() {
  if (!this->Ready()) return StatusNotReady;
  const int status = this->WriteText("*TRG");
  TellPeers(kAttrTriggered);
  return status;
}

template <class Base>
int Km1800Settings<Base>::SetFeedControl(const char* text) {
  if (!this->Ready()) return StatusNotReady;
  const int status = this->WriteForm("TRAC:FEED:CONT %s", text);
  if (FindAlias(kTraceStops, text)) TellPeers(kAttrTraceStopped);
  return status;
}

template class Km1800Settings<newer::CPowerWrapperBase>;
template class Km1800Settings<newer::CLoadWrapperBase>;

}  // namespace zn::km1800
