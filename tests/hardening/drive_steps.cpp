#include "hardening/drive_steps.h"

#include "sim/hub/hub.h"
#include "zn/control_args.h"
#include "zn/types.h"

namespace hardening {

void DriveSteps::Expect(bool ok, const std::string& what) {
  if (!ok) problems_.push_back(std::string(lib_.Row().label) + " on " + resource_ + ": " + what);
}

uint32_t DriveSteps::Open(CObject* object, int kind) {
  const int32_t opened = lib_.Open(object, kind, resource_);
  Expect(opened == 0, "open gave " + std::to_string(opened));
  if (opened != 0) return 0;
  session_ = lib_.Session(object);
  Expect(znsim::Hub::Get().ResourceOf(session_) == resource_, "the session sits on another resource");
  Mark();
  return session_;
}

void DriveSteps::Mark() { mark_ = znsim::Hub::Get().LastSeq(); }

std::vector<std::string> DriveSteps::Calls(const char* function) const {
  std::vector<std::string> out;
  for (const auto& e : znsim::Hub::Get().JournalSince(mark_))
    if (e.session == session_ && e.function == function) out.push_back(e.data);
  return out;
}

void DriveSteps::Control(const char* entry) {
  using ControlFn = int (*)(ViSession, const ZnControlArgs*);
  const ZnControlArgs request{entry, 7, 2, 0, 0};
  const int control = lib_.Get<ControlFn>("ZnControl")(session_, &request);
  Expect(control == static_cast<int>(5 + session_), "ZnControl gave " + std::to_string(control));
}

void DriveSteps::Close(CObject* object) {
  Expect(lib_.Close(object) == 0, "close");
  Expect(!znsim::Hub::Get().IsOpen(session_), "the session stays open after the close");
}

}  // namespace hardening
