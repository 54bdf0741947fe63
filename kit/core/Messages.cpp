#include "kit/core/Messages.h"

namespace kit {

Messages::~Messages() = default;

} // namespace kit
