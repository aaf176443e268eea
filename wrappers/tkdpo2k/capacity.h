// The capacity protocol of the bulk answers: a caller's buffer holds its capacity in
// characters as decimal text; when that is too small the needed size goes back into it as
// decimal text, never past what the buffer declared.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zn::tk {

struct Capacity {
  int32_t declared = 0;  // the number the text gives; 0 when it is none
  size_t ownText = 0;    // bytes the capacity text itself takes, its NUL included
  // What may be written: the declared capacity, or, when it declares none, no more than
  // its own text held.
  size_t Usable() const { return declared > 0 ? static_cast<size_t>(declared) : ownText; }
};

Capacity ReadCapacity(const char* buffer);

// The needed size as decimal text, as far as the declared capacity allows (cut to it, NUL
// included, as "%ld" into that many characters); a buffer that declares none gets it only
// whole within its own capacity text, else nothing. True when written whole.
bool AnswerSize(char* buffer, const Capacity& capacity, int64_t needed);

}  // namespace zn::tk
