// viGetAttribute and viSetAttribute: each attribute written with its VISA type's size.
#include <cstring>

#pragma GCC visibility push(default)
#include "platform/visa.h"
#pragma GCC visibility pop

#include "sim/visa/session_io.h"
#include "sim/visa/visa_call.h"

using namespace znsim;
using namespace znsim::visa;

extern "C" ViStatus viGetAttribute(ViObject vi, ViAttr attrName, void* attrValue) {
  return Shield(VI_ERROR_USER_BUF, [&] {
    JournalEntry e = Entry("viGetAttribute", vi);
    e.args = "attr=" + Hex(attrName);
    if (!attrValue) return Finish(e, VI_ERROR_USER_BUF);
    // A planned fault with a status ends the call before the lookup, so attrValue stays unwritten.
    // A fault without one is taken and the call goes on as usual.
    if (auto fault = Hub::Get().TakeFault("viGetAttribute", vi); fault && fault->status)
      return Finish(e, *fault->status);
    uint64_t value = 0;
    size_t size = 0;
    int32_t status = GetAttribute(vi, attrName, value, size);
    // Only size bytes reach the caller, whose variable may be smaller than value: VI_ATTR_TERMCHAR
    // changes one byte, VI_ATTR_TMO_VALUE four.
    if (status == VI_SUCCESS) {
      // Little-endian: the low bytes of the value are the value of the smaller type.
      std::memcpy(attrValue, &value, size);
      e.args += " value=" + std::to_string(value);
      e.length = static_cast<int64_t>(size);
    }
    return Finish(e, status);
  });
}

extern "C" ViStatus viSetAttribute(ViObject vi, ViAttr attrName, ViAttrState attrValue) {
  return Shield(VI_ERROR_INV_OBJECT, [&] {
    JournalEntry e = Entry("viSetAttribute", vi);
    e.args = "attr=" + Hex(attrName) + " value=" + std::to_string(attrValue);
    if (auto fault = Hub::Get().TakeFault("viSetAttribute", vi); fault && fault->status)
      return Finish(e, *fault->status);
    // SetAttribute does the checking: 256 for VI_ATTR_TERMCHAR is above its limit of 0xFF, so the
    // call returns VI_ERROR_NSUP_ATTR_STATE and the stored value stays.
    return Finish(e, SetAttribute(vi, attrName, attrValue));
  });
}
