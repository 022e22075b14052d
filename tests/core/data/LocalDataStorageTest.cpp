#include "core/data/LocalDataLoader.h"

#include <gtest/gtest.h>

#include "core/data/LocalDataSaver.h"
#include "platform/Log.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/time/FakeClock.h"
#include "support/QuietLog.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

class LocalDataStorageTest : public ::testing::Test {
protected:
    // Loads and returns how often onComplete ran, with the last model and flag.
    int Load(LocalDataLoader& loader) {
        // The count is returned without pumping any work, so it includes only callbacks made
        // before the loader's Load returns.
        int calls = 0;
        loader.Load([&](std::shared_ptr<DataModel> model, bool kept) {
            ++calls;
            last = model;
            keptUnreadable = kept;
        });
        return calls;
    }

    testing::QuietLog quiet;
    MemoryPreferences preferences;
    FakeClock clock;
    testing::TempDir backups;
    std::shared_ptr<DataModel> last;
    bool keptUnreadable = false;
};

TEST_F(LocalDataStorageTest, NothingStoredGivesOneDefaultModel) {
    LocalDataLoader loader(preferences, clock, BackupFiles(backups.path()));
    EXPECT_EQ(Load(loader), 1);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->inventory.empty());
    EXPECT_EQ(last->GetInventoryValue(InventoryType::Hint), 2);
}

TEST_F(LocalDataStorageTest, SavedDocumentComesBack) {
    DataModel model;
    model.SetInventoryValue(InventoryType::Gem, 9);
    model.tutorialData->dart = true;
    ASSERT_TRUE(LocalDataSaver(preferences).Save(model));
    LocalDataLoader loader(preferences, clock, BackupFiles(backups.path()));
    ASSERT_EQ(Load(loader), 1);
    EXPECT_EQ(last->GetInventoryValue(InventoryType::Gem), 9);
    EXPECT_TRUE(last->tutorialData->dart);
}

TEST_F(LocalDataStorageTest, UnreadableDocumentIsKeptAsAFileFirst) {
    preferences.SetString("UserData", "{oops");
    LocalDataLoader loader(preferences, clock, BackupFiles(backups.path()));
    ASSERT_EQ(Load(loader), 1);
    EXPECT_TRUE(keptUnreadable);
    // Loading leaves the stored text alone, so it is still there alongside the backup file.
    EXPECT_EQ(preferences.GetString("UserData"), "{oops");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(backups.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);

    // An empty path gives the backup no place to go. The callback then stays silent, since
    // delivering a new game could lead to a save over the only copy.
    LocalDataLoader nowhere(preferences, clock, BackupFiles({}));
    EXPECT_EQ(Load(nowhere), 0) << "no new game without a backup";
}

}  // namespace
}  // namespace lexiloop
