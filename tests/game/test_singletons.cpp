// The registry the application object empties at its end: newest first, and whatever a
// destructor makes again on its way out goes too.
#include <gtest/gtest.h>

#include <string>

#include "Singletons.h"

namespace {

std::string g_order;

TEST(Singletons, GoNewestFirstWithThoseMadeAgainOnTheWayOut) {
    g_order.clear();
    Singletons::Made([] { g_order += "a"; });
    Singletons::Made([] {
        g_order += "b";
        Singletons::Made([] { g_order += "c"; });  // a destructor reached for one already gone
    });
    Singletons::DestroyAll();
    EXPECT_EQ("bca", g_order);
    Singletons::DestroyAll();
    EXPECT_EQ("bca", g_order) << "nothing is destroyed twice";
}

}  // namespace
