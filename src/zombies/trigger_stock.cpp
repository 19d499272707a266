#include "zombies/trigger_stock.h"

#include "platform/core/registry.h"

namespace ls {

LS_COMPONENT(TriggerStock) {}

}  // namespace ls
