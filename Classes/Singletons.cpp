#include "Singletons.h"

#include <vector>

namespace Singletons {
namespace {
std::vector<Destroy>& made() {
    static std::vector<Destroy> list;  // in the order of making
    return list;
}
}  // namespace

void Made(Destroy destroy) { made().push_back(destroy); }

void DestroyAll() {
    // A destructor that reaches for a manager already gone makes it again; that one goes too.
    while (!made().empty()) {
        Destroy destroy = made().back();
        made().pop_back();
        destroy();
    }
}

}  // namespace Singletons
