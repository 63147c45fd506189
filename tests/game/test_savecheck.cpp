// The check at the end of a monkey run: every store loads back what it holds, except the
// per-launch flags, which are set without saving on purpose.
#include "SaveCheck.h"
#include "StartupTestSupport.h"

namespace {

class SaveCheckTest : public spine::GameHeadless {};

TEST_F(SaveCheckTest, AChangeLeftUnsavedIsReportedButAPerLaunchFlagIsNot) {
    UserFileData* user = UserFileData::GetInstance();
    user->SetIntForKey(KEY_GOLD_NUM, 120);
    EXPECT_EQ("", SaveCheck::ReloadAllStores()) << "saved values load back";

    for (const char* flag : PER_LAUNCH_FLAGS) UserFileData::GetInstance()->SetBoolForKey(flag, true, false);
    EXPECT_EQ("", SaveCheck::ReloadAllStores()) << "the per-launch flags may differ from the file";

    UserFileData::GetInstance()->SetBoolForKey(KEY_FIRST_HELP, true, false);
    EXPECT_NE(std::string::npos, SaveCheck::ReloadAllStores().find("Game.dat does not load back"));
}

}  // namespace
