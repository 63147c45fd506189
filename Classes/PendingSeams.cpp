// TEMPORARY SEAMS: see PendingSeams.h.
#include "PendingSeams.h"

namespace pending {

void MallGetGoodsDataFormServer() {}

}  // namespace pending
