// KMC_Lock and KMC_Unlock: the hub's session lock. The journal shows the depth the
// call leaves.
#include "sim/kmc_driver/driver_call.h"

using namespace znsim;
using namespace znsim::kmc;

extern "C" ViStatus KMC_Lock(ViSession vi) {
  return Shield(Hub::kNoSession, [&] {
    JournalEntry e = Entry("KMC_Lock", vi);
    if (auto refused = Refusal(e)) return Finish(e, *refused);
    return Finish(e, Hub::Get().Lock(vi) ? VI_SUCCESS : Hub::kNoSession);
  });
}

extern "C" ViStatus KMC_Unlock(ViSession vi) {
  return Shield(Hub::kNoSession, [&] {
    JournalEntry e = Entry("KMC_Unlock", vi);
    if (auto refused = Refusal(e)) return Finish(e, *refused);
    return Finish(e, Hub::Get().Unlock(vi) ? VI_SUCCESS : VI_ERROR_SESN_NLOCKED);
  });
}
