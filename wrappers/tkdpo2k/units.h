// Numbers with a unit suffix ("500us", "20 mV"): a number followed by a word, the word
// naming a factor of its kind (case-insensitive). No suffix, or one the kind does not
// have, leaves the number as it is; a text that is no number gives 0.
#pragma once

namespace zn::tk {

enum class UnitKind { Time, Voltage };

double ScanWithUnit(const char* text, UnitKind kind);

}  // namespace zn::tk
