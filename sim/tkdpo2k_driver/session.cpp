// tkdpo2k_InitWithOptions, tkdpo2k_close and the two error functions.
#include <cstring>

#include "sim/tkdpo2k_driver/driver_call.h"

using namespace znsim;
using namespace znsim::tkdpo2k;

extern "C" ViStatus tkdpo2k_InitWithOptions(const char* resource, ViBoolean idQuery, ViBoolean reset,
                                            const char* options, ViSession* vi) {
  return Shield(kUnknownResource, [&] {
    dpo::RegisterModel();  // already done when the model's library loaded; keeps it a dependency
    JournalEntry e = Entry("tkdpo2k_InitWithOptions", 0);
    e.args = "resource=" + Quoted(resource) + " idQuery=" + std::to_string(idQuery) +
             " reset=" + std::to_string(reset) + " options=" + Quoted(options);
    Hub& hub = Hub::Get();
    if (auto fault = hub.TakeFault("tkdpo2k_InitWithOptions"); fault && fault->status) return Finish(e, *fault->status);
    if (!vi) return Finish(e, kNullPointer);
    *vi = 0;
    if (!resource) return Finish(e, kUnknownResource);
    const uint32_t session = hub.OpenSession(resource, dpo::kModel);
    if (session == 0 || !dpo::ScopeOf(session)) {
      if (session) hub.CloseSession(session);
      return Finish(e, kUnknownResource);
    }
    VisaSessionOf(session);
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

extern "C" ViStatus tkdpo2k_close(ViSession vi) {
  return Shield(Hub::kNoSession, [&] {
    JournalEntry e = Entry("tkdpo2k_close", vi);
    dpo::DpoScope* scope = nullptr;
    if (auto refused = Refusal(e, scope)) return Done(e, *refused);
    return Finish(e, Hub::Get().CloseSession(vi) ? 0 : Hub::kNoSession);
  });
}

extern "C" ViStatus tkdpo2k_error_query(ViSession vi, ViInt32* code, char* message) {
  return Shield(Hub::kNoSession, [&] {
    JournalEntry e = Entry("tkdpo2k_error_query", vi);
    dpo::DpoScope* scope = nullptr;
    if (auto refused = Refusal(e, scope)) return Done(e, *refused);
    if (!code || !message) return Done(e, kNullPointer);
    const std::string error = scope->NextError();  // <code>,"<text>"
    const size_t comma = error.find(',');
    *code = std::atoi(error.c_str());
    std::string text = comma == std::string::npos ? "" : error.substr(comma + 1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    text.resize(std::min<size_t>(text.size(), 255));
    std::memcpy(message, text.c_str(), text.size() + 1);
    e.reply = error;
    return Finish(e, 0);
  });
}

extern "C" ViStatus tkdpo2k_GetError(ViSession vi, ViStatus* code, ViInt32 size, char* description) {
  return Shield(Hub::kNoSession, [&] {
    JournalEntry e = Entry("tkdpo2k_GetError", vi);
    e.args = "size=" + std::to_string(size);
    dpo::DpoScope* scope = nullptr;
    if (auto refused = Refusal(e, scope)) return Finish(e, *refused);
    if (!code || (size > 0 && !description)) return Finish(e, kNullPointer);
    std::string text;
    *code = TakeLastError(vi, text);
    if (size > 0) {
      text.resize(std::min(text.size(), static_cast<size_t>(size - 1)));
      std::memcpy(description, text.c_str(), text.size() + 1);
    }
    e.reply = std::to_string(*code) + "," + text;
    return Finish(e, 0);
  });
}
