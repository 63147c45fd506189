#pragma once
// TEMPORARY SEAMS. Stand-ins for what is not written yet: the coin shop's goods. None of these is
// the finished behaviour. When a class lands, its callers call it directly and its function here
// is deleted.

namespace pending {

// The coin shop does not fetch its goods from a server yet.
void MallGetGoodsDataFormServer();

}  // namespace pending
