/*
 * Loads the saved game from the preferences within the Load call itself, so onComplete has run by
 * the time Load returns. Missing or empty text gives a model with defaults, and unreadable text
 * must reach a backup file before a new model is delivered.
 */
#include "core/data/LocalDataLoader.h"

#include <exception>

#include "core/data/DataModelDocument.h"
#include "platform/Log.h"

namespace lexiloop {

void LocalDataLoader::Load(LoadComplete onComplete) {
    const std::string text = preferences_.GetString(KEY, "");
    if (text.empty()) {
        auto model = std::make_shared<DataModel>();
        model->LoadDefaults();
        if (onComplete) onComplete(model, false);
        return;
    }
    try {
        auto model = DataModelDocument::Read(text);
        if (onComplete) onComplete(model, false);
        return;
    } catch (const std::exception& e) {
        Log::Error(std::string("[LocalDataLoader] The saved game cannot be read: ") + e.what());
    }
    // The preferences value stays as it is until the next save; that save must not come first.
    const long long stamp = (clock_.UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    const auto kept = backups_.Keep("UserData_" + std::to_string(stamp) + ".json", text);
    // Without a backup, onComplete is not called: a delivered new model could be saved over the
    // only copy of the text.
    if (kept.empty()) {
        Log::Error("[LocalDataLoader] The unreadable saved game could not be kept; not starting anew");
        return;
    }
    keptDocumentFile_ = kept.string();
    auto fresh = std::make_shared<DataModel>();
    fresh->LoadDefaults();
    if (onComplete) onComplete(fresh, true);
}

}  // namespace lexiloop
