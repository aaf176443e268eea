// The KM models registered with the hub: one body of code, one row of texts per model.
#include "sim/km_models/km_models.h"

#include <memory>
#include <mutex>
#include <vector>

#include "sim/km_models/km_tables.h"

namespace znsim::km {

namespace {

const std::vector<ModelInfo>& Models() {
  static const std::vector<ModelInfo> models = {
      {.name = kPowerModel, .product = "KM2100", .productType = "2100"},
      {.name = kPower3300Model, .product = "KM3300", .productType = "3300"},
  };
  return models;
}

// This library stays loaded (linked with -z nodelete): the hub keeps its factories and
// the instruments they made after the driver that loaded it is unloaded.
__attribute__((constructor)) void RegisterAtLoad() { RegisterModels(); }

}  // namespace

void RegisterModels() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const ModelInfo& info : Models())
      Hub::Get().RegisterModel(info.name, [info](const std::string& resource) -> std::unique_ptr<Instrument> {
        return std::make_unique<ScpiInstrument>(resource, info,
                                                std::vector<const CommandTable*>{&SystemTable(), &PowerSourceTable(), &LoadTable(),
                                                                                 &MeterTable(), &DigitalIoTable(), &WaveformTable()});
      });
  });
}

}  // namespace znsim::km
