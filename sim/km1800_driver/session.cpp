// KM1800PI_InitWithOptions, KM1800PI_close, and the journal line of an unload.
#include "sim/km1800_driver/driver_call.h"
#include "sim/km1800_model/km1800_model.h"

using namespace znsim;
using namespace znsim::km1800pi;

namespace {

__attribute__((destructor)) void JournalUnload() {
  JournalEntry e = Entry("unload", 0);
  Finish(e, 0);
}

}  // namespace

extern "C" ViStatus KM1800PI_InitWithOptions(const char* resource, ViBoolean idQuery, ViBoolean reset,
                                             const char* options, ViSession* vi) {
  return Shield(kUnknownResource, [&] {
    km1800::RegisterModels();
    JournalEntry e = Entry("KM1800PI_InitWithOptions", 0);
    e.args = "resource=" + Quoted(resource) + " idQuery=" + std::to_string(idQuery) +
             " reset=" + std::to_string(reset) + " options=" + Quoted(options);
    Hub& hub = Hub::Get();
    if (auto fault = hub.TakeFault("KM1800PI_InitWithOptions"); fault && fault->status)
      return Finish(e, *fault->status);
    if (!vi) return Finish(e, Hub::kBadBuffer);
    *vi = 0;
    if (!resource) return Finish(e, kUnknownResource);
    const uint32_t session = hub.OpenSession(resource, OptionValue(options, "Model").value_or(km1800::kModel));
    if (session == 0) return Finish(e, kUnknownResource);
    IoSessionOf(session);
    e.session = session;
    int32_t status = 0;
    if (reset) {
      e.data = "*RST";
      status = hub.WriteTo(session, e.data);
    }
    *vi = session;
    return Finish(e, status);
  });
}

extern "C" ViStatus KM1800PI_close(ViSession vi) {
  return Shield(Hub::kNoSession, [&] {
    JournalEntry e = Entry("KM1800PI_close", vi);
    if (auto refused = Refusal(e)) return Finish(e, *refused);
    return Finish(e, Hub::Get().CloseSession(vi) ? 0 : Hub::kNoSession);
  });
}
