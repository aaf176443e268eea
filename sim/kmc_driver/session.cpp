// KMC_InitWithOptions and KMC_close.
#include <cctype>
#include <string_view>

#include "sim/kmc_driver/driver_call.h"
#include "sim/general_scpi/general_scpi.h"
#include "sim/km_models/km_models.h"

using namespace znsim;
using namespace znsim::kmc;

namespace {

// Opens and closes driver sessions. Opening picks the instrument model from the option text, opens
// the session in the hub, opens its I/O session at once and sends the reset if asked. The caller's
// handle is zeroed before anything can fail and filled only when the session is open. Closing is
// left to the hub, after the usual refusal check.
[[maybe_unused]] std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The model an option "Model=<name>" names, or the default.
[[maybe_unused]] std::string ModelOf(const char* options) {
  std::string_view rest = options ? options : "";
  while (!rest.empty()) {
    size_t end = rest.find_first_of(",;");
    // With no separator left, end is npos and substr takes all of the rest; the next line then
    // empties rest, which ends the loop.
    std::string_view option = Trim(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Splits at the first "=", so a value may hold further ones; an option without any is skipped.
    size_t eq = option.find('=');
    if (eq == std::string_view::npos) continue;
    std::string key(Trim(option.substr(0, eq)));
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The first match wins, and the name keeps its case: "x=1; MODEL = Abc" gives "Abc". "Model="
    // gives an empty name, not the default.
    if (key == "model") return std::string(Trim(option.substr(eq + 1)));
  }
  return kDefaultModel;
}

}  // namespace

extern "C" ViStatus KMC_InitWithOptions(const char* resource, ViBoolean idQuery, ViBoolean reset, const char* options,
                                        ViSession* vi) {
  return Shield(kUnknownResource, [&] {
    km::RegisterModels();  // already done when the models' library loaded; keeps it a dependency
    general::RegisterModel();
    JournalEntry e = Entry("KMC_InitWithOptions", 0);
    e.args = "resource=" + Quoted(resource) + " idQuery=" + std::to_string(idQuery) +
             " reset=" + std::to_string(reset) + " options=" + Quoted(options);
    Hub& hub = Hub::Get();
    if (auto fault = hub.TakeFault("KMC_InitWithOptions"); fault && fault->status) return Finish(e, *fault->status);
    if (!vi) return Finish(e, Hub::kBadBuffer);
    *vi = 0;
    if (!resource) return Finish(e, kUnknownResource);
    uint32_t session = hub.OpenSession(resource, ModelOf(options));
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

extern "C" ViStatus KMC_close(ViSession vi) {
  return Shield(Hub::kNoSession, [&] {
    JournalEntry e = Entry("KMC_close", vi);
    if (auto refused = Refusal(e)) return Finish(e, *refused);
    return Finish(e, Hub::Get().CloseSession(vi) ? 0 : Hub::kNoSession);
  });
}
