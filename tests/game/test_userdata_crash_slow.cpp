// The long run of saves killed at random moments.
#include "UserDataTestSupport.h"

namespace {
class UserDataCrash : public persist::Folder {
  protected:
    void TearDown() override {
        UserFileData::DestroyInstance();
        persist::Folder::TearDown();
    }
};
}  // namespace

TEST_F(UserDataCrash, ThousandKilledSavesLeaveACompleteFile) { userdata_crash::run(m_dir, 1000, 7); }
