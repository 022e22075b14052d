#include "app/Launcher.h"

#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScenarioDriver.h"
#include "app/Screenshot.h"
#include "platform/Log.h"
#include "platform/notifications/LibnotifyNotifier.h"
#include "platform/notifications/NotificationService.h"
#include "platform/storage/SqlitePreferences.h"
#include "platform/time/SystemClock.h"

namespace lexiloop {

int Launcher::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const CommandLine cli = CommandLine::Parse(argc, argv);
    if (cli.exit) {
        out << cli.out;
        err << cli.err;
        return cli.exitCode;
    }
    const CommandLineOptions& o = cli.options;
    if (o.script) return ScenarioDriver::Main(o, std::cin, out, err);

    std::string error;
    auto profile = Profile::Open(ProfilePaths::Resolve(o.dataDir), error);
    if (!profile) {
        err << "lexiloop: " << error << '\n';
        return 3;
    }
    Log::OpenFile(profile->paths().LogFile());

    PlatformServices services;
    services.database = profile->TakeDatabase();
    services.profile = std::move(profile);
    services.clock = std::make_unique<SystemClock>(o.clock);
    services.preferences = std::make_unique<SqlitePreferences>(*services.database);
    services.assets = std::make_unique<AssetLoader>(o.assetsDir ? *o.assetsDir : AssetLoader::DefaultRoot());
    services.notifier = std::make_unique<LibnotifyNotifier>();
    services.online = !o.offline;
    if (o.deliverNotifications) {
        // A user timer's run: show what has fallen due and leave; without a desktop
        // notification service the reminders simply wait for the next run.
        NotificationService schedule(*services.database, std::move(services.notifier));
        const int shown = schedule.DeliverDue(services.clock->UtcNow());
        out << "lexiloop: " << shown << " reminder(s) shown, " << schedule.Pending().size() << " pending\n";
        Log::CloseFile();
        return 0;
    }
    Game game(std::move(services));
    if (o.screenshot) {
        const int code = Screenshot::Run(*o.screenshot, o.screenshotAfter, o.windowWidth, o.windowHeight, out, err);
        Log::CloseFile();
        return code;
    }

    // The modes arrive with the engine, the play screen and the scenario driver; until then
    // say so rather than pretend to have run.
    const char* mode = o.script ? "--script" : o.bot ? "--bot" : o.screenshot ? "--screenshot" : o.headless ? "--headless" : "the game window";
    err << "lexiloop: " << mode << " is not available in this build yet\n";
    Log::CloseFile();
    return 1;
}

}  // namespace lexiloop
