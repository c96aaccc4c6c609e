/*
 * Ids start at 1 because 0 means a handler without one.
 */
#include "engine/core/Handler.h"

namespace handler_detail {
uint64_t NextLambdaId() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace handler_detail
