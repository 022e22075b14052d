#include "app/ScenarioDriver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "core/data/DataModelDocument.h"
#include "core/level/WordText.h"
#include "platform/Log.h"
#include "platform/analytics/EventLog.h"
#include "platform/json/JsonText.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/time/TimeZone.h"
#include "play/wheel/LetterSwipeController.h"
#include "play/wheel/LetterSwipeHandler.h"
#include "services/cloud/FirebaseAuthManager.h"
#include "services/utils/ClockRange.h"
#include "shell/popups/Popup.h"

namespace lexiloop {
namespace {

using Json = nlohmann::ordered_json;

// A command that cannot be done; its message becomes the error line.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest `advance` one line may ask for; longer jumps go through `clock`.
constexpr double MAX_ADVANCE_SECONDS = 3600;
// How long `solve` waits for the wheel to take the next word (a found word's flight, a shuffle).
constexpr double SOLVE_WAIT_SECONDS = 30;

// The player switches the game keeps in the preferences store.
constexpr const char* PREFERENCE_KEYS[] = {"UserId", "Sound", "Music", "Ambient", "DarkMode", "ContrastMode",
                                           "Notifications"};

// The reference points into `command`, so it is good as long as that object lives. A field given
// as null counts as present and is left to the caller's type check.
const Json& Field(const Json& command, const char* name) {
    auto it = command.find(name);
    if (it == command.end()) throw CommandError(std::string("missing \"") + name + "\"");
    return *it;
}

std::string StringField(const Json& command, const char* name) {
    const Json& value = Field(command, name);
    if (!value.is_string()) throw CommandError(std::string("\"") + name + "\" must be a string");
    return value.get<std::string>();
}

// Accepts integers and fractions alike; handlers that need a whole number compare the value with
// its std::floor and check the range before they cast.
double NumberField(const Json& command, const char* name) {
    const Json& value = Field(command, name);
    if (!value.is_number()) throw CommandError(std::string("\"") + name + "\" must be a number");
    return value.get<double>();
}

const char* StateName(GameState state) {
    switch (state) {
        case GameState::None: return "None";
        case GameState::Intro: return "Intro";
        case GameState::Init: return "Init";
        case GameState::Playing: return "Playing";
        case GameState::PausedPlay: return "PausedPlay";
        case GameState::Complete: return "Complete";
        case GameState::Results: return "Results";
    }
    // Reached for a value outside the named states. The switch has no default, so a compiler can
    // warn when a new state is not handled above.
    return "None";
}

const char* LetterStateName(LetterState state) {
    switch (state) {
        case LetterState::Hidden: return "Hidden";
        case LetterState::Hint: return "Hint";
        case LetterState::Revealed: return "Revealed";
    }
    return "Hidden";
}

// The kinds reported even when a record has no entry for them. The ordered JSON type keeps
// insertion order, so this is also their order in the answer.
constexpr InventoryType INVENTORY_TYPES[] = {InventoryType::Level, InventoryType::Coin,         InventoryType::Wisdom,
                                             InventoryType::Hint,  InventoryType::MultipleHint, InventoryType::Dart,
                                             InventoryType::Candy, InventoryType::Flower,       InventoryType::Gem};

// Every kind with its amount; read without adding entries, so looking never changes the record.
Json Inventory(const DataModel& model) {
    Json amounts = Json::object();
    for (const InventoryType type : INVENTORY_TYPES) {
        // The default stands unless the record has an entry: a model without a Coin entry shows
        // GetDefault(Coin). Should a listed kind occur twice, the last entry counts; for the
        // unlisted kinds below it is the first.
        int amount = DataModel::GetDefault(type);
        for (const InventoryData& entry : model.inventory) {
            if (entry.type == type) amount = entry.amount;
        }
        amounts[ToString(type)] = amount;
    }
    // Kinds a newer game stores are shown too.
    for (const InventoryData& entry : model.inventory) {
        if (!amounts.contains(ToString(entry.type))) amounts[ToString(entry.type)] = entry.amount;
    }
    return amounts;
}

// The inventory of the saved game as the profile database holds it right now, read straight
// from the disk: null when nothing is stored or the stored text cannot be read.
Json InventoryOnDisk(Game& game) {
    // The whole path goes in as the value for the placeholder, so the user id does not become part
    // of the SQL text.
    Statement st = game.platform().database->Query("SELECT value FROM cloud_nodes WHERE path = ?",
                                                   "userlist/" + game.firebaseAuthManager->GetUserId());
    if (!st.Step()) return nullptr;
    // A damaged save makes the reader throw; catching it here lets `state` still answer with its
    // other fields.
    try {
        return Inventory(*DataModelDocument::Read(st.GetText(0)));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Lets stored text appear as nested JSON where it parses: {"a":1} becomes an object, while the
// cut-off {"a": is returned as a plain string. The parse error is dropped because the text itself
// is the answer.
Json ParseOrText(const std::string& text) {
    std::string error;
    auto parsed = JsonText::Parse(text, JsonText::DRIVER_LINE, error);
    return parsed ? std::move(*parsed) : Json(text);
}

}  // namespace

// `input_` is built from `*session_`, so `session_` must be declared before it in the class:
// members are initialized in declaration order. The parameter is already empty by then.
ScenarioDriver::ScenarioDriver(std::unique_ptr<HeadlessSession> session)
    : session_(std::move(session)), input_(*session_) {
    // Maps the "cmd" value to a member function. A new command needs an entry here and a method
    // that takes the whole command and returns a JSON object.
    handlers_ = {
        {"clock", &ScenarioDriver::Clock},
        {"advance", &ScenarioDriver::AdvanceTime},
        {"start", &ScenarioDriver::Start},
        {"restart", &ScenarioDriver::Restart},
        {"state", &ScenarioDriver::State},
        {"swipe", &ScenarioDriver::Swipe},
        {"type", &ScenarioDriver::Type},
        {"tap", &ScenarioDriver::Tap},
        {"tapTile", &ScenarioDriver::TapTile},
        {"back", &ScenarioDriver::Back},
        {"pause", &ScenarioDriver::Pause},
        {"resume", &ScenarioDriver::Resume},
        {"solve", &ScenarioDriver::Solve},
        {"startLevel", &ScenarioDriver::StartLevel},
        {"board", &ScenarioDriver::Board},
        {"wheel", &ScenarioDriver::Wheel},
        {"document", &ScenarioDriver::Document},
        {"setDocument", &ScenarioDriver::SetDocument},
        {"events", &ScenarioDriver::Events},
        {"notifications", &ScenarioDriver::Notifications},
        {"prefs", &ScenarioDriver::Prefs},
        {"setPref", &ScenarioDriver::SetPref},
        {"screenshot", &ScenarioDriver::Screenshot},
        {"resize", &ScenarioDriver::Resize},
    };
}

// Returns 1 when the script cannot be read, 3 when the session cannot be opened, and otherwise 0,
// even if commands failed, since their failures stand in the answers. `options.script` must be
// set; "-" means standard input.
int ScenarioDriver::Main(const CommandLineOptions& options, std::istream& standardInput, std::ostream& out,
                         std::ostream& err) {
    // Declared outside the branch because `in` may point to it until Run has returned.
    std::ifstream file;
    std::istream* in = &standardInput;
    if (*options.script != "-") {
        file.open(*options.script);
        if (!file) {
            err << "lexiloop: cannot read the script " << *options.script << '\n';
            return 1;
        }
        in = &file;
    }
    std::string error;
    HeadlessSession::Options sessionOptions = HeadlessSession::OptionsFrom(options);
    // Gives the session a picture to draw into, which `screenshot` and `resize` depend on.
    sessionOptions.screenSize = {options.windowWidth, options.windowHeight};
    // A script's screenshots show the pictures as sharp as a window of that size has them.
    sessionOptions.paintBackgrounds = true;
    // Backgrounds are painted within the frame that asks for them, so a screenshot does not depend
    // on how far a painter thread has come.
    sessionOptions.painting = BackgroundPainter::Mode::Caller;
    auto session = HeadlessSession::Open(sessionOptions, error);
    if (!session) {
        err << "lexiloop: " << error << '\n';
        return 3;
    }
    Log::OpenFile(ProfilePaths::Resolve(options.dataDir).LogFile());
    {
        // The inner scope destroys the driver, and with it the session and its Game, before the
        // log is closed, so what they log while shutting down can still reach the file.
        ScenarioDriver driver(std::move(session));
        driver.Run(*in, out);
    }
    Log::CloseFile();
    return 0;
}

void ScenarioDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines get no answer, so a caller pairs answers with the other lines in order. The
        // "\r" makes an empty line with Windows line ends count as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed after the answer so that a program driving the game through a pipe can read it
        // before sending its next command.
        out << Execute(line) << '\n' << std::flush;
    }
}

std::string ScenarioDriver::Execute(const std::string& line) {
    Json answer;
    try {
        session_->game().MakeCurrent();
        std::string error;
        const auto parsed = JsonText::Parse(line, JsonText::DRIVER_LINE, error);
        if (!parsed) throw CommandError("not a JSON line: " + error);
        const Json& command = *parsed;
        if (!command.is_object()) throw CommandError("a command is a JSON object");
        const std::string name = StringField(command, "cmd");
        const auto handler = handlers_.find(name);
        if (handler == handlers_.end()) throw CommandError("unknown command \"" + name + "\"");
        const Json result = (this->*handler->second)(command);
        answer = Json{{"ok", true}};
        for (const auto& [key, value] : result.items()) answer[key] = value;
    } catch (const std::exception& e) {
        answer = Json{{"ok", false}, {"error", e.what()}};
    }
    // Text from the game or the script may hold broken UTF-8; it is answered, not refused.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// For handlers that need the start-up to have finished. Those without this check, such as `clock`,
// `state` and `setPref`, can be sent before `start`, for instance to choose the time at which the
// game comes up.
void ScenarioDriver::RequireStarted() const {
    if (!session_->started()) throw CommandError("the game is not started (send {\"cmd\":\"start\"})");
}

Json ScenarioDriver::Clock(const Json& command) {
    const std::string text = StringField(command, "local");
    const auto local = DateTime::ParseIso(text, DateTimeKind::Local);
    if (!local) throw CommandError("\"local\" must be a local time such as 2026-12-23T13:59:00");
    // Checked before the clock is touched, so a refused time leaves it where it was.
    if (!ClockRange::Contains(*local)) throw CommandError("\"local\" must be " + ClockRange::Describe());
    // No frame is run here, so per-frame game code meets the new time with the next command that
    // runs frames, such as `advance`.
    session_->clock().SetLocalNow(*local);
    // Read back from the clock rather than echoed. The nested braces are a list of key and value
    // pairs, which the JSON library turns into the object Execute expects.
    return {{"local", session_->clock().Now().ToIsoString()}, {"utc", session_->clock().UtcNow().ToIsoString()}};
}

Json ScenarioDriver::AdvanceTime(const Json& command) {
    const double seconds = NumberField(command, "seconds");
    // The finite check is needed besides the range: both comparisons are false for NaN, which
    // would otherwise pass. The message spells the limit out, so it has to change together with
    // MAX_ADVANCE_SECONDS.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > MAX_ADVANCE_SECONDS) {
        throw CommandError("\"seconds\" must be from 0 to 3600");
    }
    // Time passes as frames of 1/60 s, so 0.5 s comes to 30 of them; a rest shorter than a frame
    // is kept for the next call.
    session_->Advance(seconds);
    return {{"local", session_->clock().Now().ToIsoString()}};
}

Json ScenarioDriver::Start(const Json&) {
    std::string error;
    if (!session_->Start(error)) throw CommandError(error);
    return {{"state", StateName(session_->game().gameStateManager->GetState())}};
}

Json ScenarioDriver::Restart(const Json&) {
    std::string error;
    // Replaces the Game, so pointers and references taken from the old one must not be used after
    // this call.
    if (!session_->Restart(error)) throw CommandError(error);
    return {{"state", StateName(session_->game().gameStateManager->GetState())}};
}

Json ScenarioDriver::State(const Json&) {
    Game& game = session_->game();
    // Before the start the state is reported as "None", while the other fields are still filled in
    // from the Game that already exists.
    Json answer{{"state", session_->started() ? StateName(game.gameStateManager->GetState()) : "None"}};
    Json popups = Json::array();
    // Popups are named by their node, as scripts address their fields ("WelcomeGiftPopup.claimButton").
    for (const Popup* popup : game.popupManager->visiblePopups.ToList()) popups.push_back(popup->node().name());
    answer["popups"] = popups;
    const auto& level = game.gameStateManager->GetLevelModel();
    answer["level"] = level ? Json{{"mode", GameModeName(level->gameMode)}, {"number", level->levelNo}, {"id", level->levelId}}
                            : Json(nullptr);
    const DataManager& data = *game.dataManager;
    // The same kinds read from three places: the two models the data manager holds and the
    // database row, so a script can see where they differ. Null until the manager is ready, which
    // also guards the two dereferences.
    answer["inventory"] = data.IsReady() ? Json{{"displayed", Inventory(*data.preSubmitDataModel)},
                                                {"stored", Inventory(*data.dataModel)},
                                                {"onDisk", InventoryOnDisk(game)}}
                                         : Json(nullptr);
    answer["saved"] = data.saved;
    if (!data.saved) answer["saveError"] = data.saveError;
    return answer;
}

Json ScenarioDriver::Swipe(const Json& command) {
    RequireStarted();
    const std::string letters = StringField(command, "letters");
    std::string selected;
    std::string error;
    // `selected` is filled in by the input object, so the script can compare what was really
    // selected with the letters it asked for.
    if (!input_.Swipe(letters, selected, error)) throw CommandError(error);
    return {{"selected", selected}};
}

Json ScenarioDriver::Type(const Json& command) {
    RequireStarted();
    input_.Type(StringField(command, "text"));
    return Json::object();
}

Json ScenarioDriver::Tap(const Json& command) {
    RequireStarted();
    const std::string target = StringField(command, "target");
    std::string error;
    if (!input_.TapField(target, error)) throw CommandError(error);
    return {{"state", StateName(session_->game().gameStateManager->GetState())}};
}

Json ScenarioDriver::TapTile(const Json& command) {
    RequireStarted();
    const double x = NumberField(command, "x");
    const double y = NumberField(command, "y");
    // All of this comes before the casts, because converting a double outside the int range is
    // undefined. 2.0 passes as 2, 2.5 is refused since its floor is 2, and negative positions are
    // allowed.
    if (x != std::floor(x) || y != std::floor(y) || std::abs(x) > INT_MAX || std::abs(y) > INT_MAX) {
        throw CommandError("\"x\" and \"y\" must be whole numbers");
    }
    std::string error;
    if (!input_.TapTile(static_cast<int>(x), static_cast<int>(y), error)) throw CommandError(error);
    return Json::object();
}

Json ScenarioDriver::Back(const Json&) {
    RequireStarted();
    input_.Back();
    return {{"state", StateName(session_->game().gameStateManager->GetState())}};
}

// The window losing its focus and getting it back, as the desktop loop reports them.
Json ScenarioDriver::Pause(const Json&) {
    RequireStarted();
    // No frame is run between the switch and the reading of the state, so the answer shows just
    // the immediate effect.
    session_->game().engine->applicationPause().SetPaused(true);
    return {{"state", StateName(session_->game().gameStateManager->GetState())}};
}

Json ScenarioDriver::Resume(const Json&) {
    RequireStarted();
    session_->game().engine->applicationPause().SetPaused(false);
    return {{"state", StateName(session_->game().gameStateManager->GetState())}};
}

// Starts a level as the chapters browser and the home screen's buttons do; until the browser
// exists this is how a script reaches a repeat level.
Json ScenarioDriver::StartLevel(const Json& command) {
    RequireStarted();
    const std::string mode = StringField(command, "mode");
    // Progress is preset, so the last branch below has nothing to assign and just refuses unknown
    // names.
    GameMode gameMode = GameMode::Progress;
    if (mode == "Repeat") gameMode = GameMode::Repeat;
    else if (mode == "Daily") gameMode = GameMode::Daily;
    else if (mode != "Progress") throw CommandError("\"mode\" must be Progress, Repeat or Daily");
    const double number = NumberField(command, "number");
    // Refuses 0, 1.5 and anything beyond the int range before the cast below.
    if (number < 1 || number > INT_MAX || number != std::floor(number)) {
        throw CommandError("\"number\" must be a whole number from 1");
    }
    GameStateManager& flow = *session_->game().gameStateManager;
    const int levelNo = static_cast<int>(number);
    flow.StartLevel(gameMode, levelNo);
    const auto& level = flow.GetLevelModel();
    // The call above is not asked for a result, so success is judged by the level now loaded. Mode
    // and number must both match; otherwise a level left from before would pass for the requested
    // one.
    if (!level || level->gameMode != gameMode || level->levelNo != levelNo) {
        throw CommandError("there is no " + mode + " level " + std::to_string(levelNo));
    }
    return {{"state", StateName(flow.GetState())}};
}

Json ScenarioDriver::Solve(const Json&) {
    RequireStarted();
    // Copied, where other handlers bind a reference, because the frames run in the loop below may
    // change the level the manager holds.
    const auto level = session_->game().gameStateManager->GetLevelModel();
    const bool missing = level && std::any_of(level->words.begin(), level->words.end(), [](const auto& w) { return !w->found; });
    // A level with no word missing is accepted in any state and gives an empty list; with words
    // missing, the game must be in play.
    if (!level || (missing && session_->game().gameStateManager->GetState() != GameState::Playing)) {
        throw CommandError("no level is being played");
    }
    // Holds the words swiped here, not all that got found: if swiping the first of three words
    // also completes the second, the list has the first and the third.
    Json spelled = Json::array();
    for (const auto& word : level->words) {
        if (word->found) continue;  // found by now, perhaps through the crossings of another
        if (!input_.WaitForWheel(SOLVE_WAIT_SECONDS)) {
            // The wait failed. If play has ended meanwhile, the words spelled so far are a normal
            // answer; if the level is still in play, the wheel is stuck and the command fails.
            if (session_->game().gameStateManager->GetState() != GameState::Playing) break;
            throw CommandError("the wheel took no word for " + std::to_string(static_cast<int>(SOLVE_WAIT_SECONDS)) +
                               " s after " + std::to_string(spelled.size()) + " words");
        }
        std::string selected;
        std::string error;
        if (!input_.Swipe(word->word, selected, error)) throw CommandError(error);
        spelled.push_back(word->word);
    }
    return {{"spelled", spelled}};
}

Json ScenarioDriver::Wheel(const Json&) {
    RequireStarted();
    const LetterSwipeController* wheel = input_.Wheel();
    // The check for handlers also guarantees that the search below finds a nearest one, which is
    // then used without a null test.
    if (!wheel || wheel->GetHandlers().empty()) throw CommandError("no level is being played");
    // Each slot of the circle with the letter standing nearest to it.
    std::string letters;
    Json slots = Json::array();
    // Goes by slot rather than by handler, so the string follows the letters as they stand on the
    // circle after they change places. While they are moving, one letter can be nearest to two
    // slots and appear twice.
    for (const auto& slot : wheel->initialHandlerTransformInfos) {
        const LetterSwipeHandler* nearest = nullptr;
        float best = 0;
        for (const LetterSwipeHandler* handler : wheel->GetHandlers()) {
            const Vector3 d = handler->node().position() - slot.position;
            // The squared distance is enough for comparing and saves the root; depth is ignored.
            // Offsets of (3, 4) and (0, 6) give 25 and 36, so the first is nearer. On a tie the
            // earlier handler is kept.
            const float distance = d.x * d.x + d.y * d.y;
            if (!nearest || distance < best) {
                nearest = handler;
                best = distance;
            }
        }
        const std::string letter = WordText::ToUtf8(nearest->GetLetter());
        letters += letter;
        slots.push_back({{"letter", letter}, {"selected", nearest->IsSelected()}});
    }
    return {{"letters", letters}, {"slots", slots}, {"selected", wheel->GetSelectedWord()}};
}

Json ScenarioDriver::Board(const Json&) {
    RequireStarted();
    const auto& level = session_->game().gameStateManager->GetLevelModel();
    if (!level) throw CommandError("no level is being played");
    // The letter is given whatever the state, so a script can read the solution of cells that are
    // still Hidden. The words below are likewise listed whether found or not.
    Json cells = Json::array();
    for (const auto& cell : level->letters) {
        cells.push_back({{"x", cell->position.x},
                         {"y", cell->position.y},
                         {"letter", WordText::ToUtf8(cell->letter)},
                         {"state", LetterStateName(cell->GetState())}});
    }
    Json words = Json::array();
    for (const auto& word : level->words) {
        words.push_back({{"word", word->word},
                         {"x", word->startPosition.x},
                         {"y", word->startPosition.y},
                         {"direction", word->direction == WordDirection::Horizontal ? "Horizontal" : "Vertical"},
                         {"found", word->found}});
    }
    // Unlike the board's own words, these are listed once found; the rest of `otherWords` is left
    // out.
    Json extra = Json::array();
    for (const auto& word : level->otherWords) {
        if (word->found) extra.push_back(word->word);
    }
    return {{"cells", cells}, {"words", words}, {"extraWordsFound", extra}};
}

Json ScenarioDriver::Document(const Json&) {
    RequireStarted();
    const auto saved = session_->SavedDocument();
    // Null when nothing is stored. Text that does not parse comes back as a string, so a damaged
    // document can still be inspected.
    return {{"document", saved ? ParseOrText(*saved) : Json(nullptr)}};
}

Json ScenarioDriver::SetDocument(const Json& command) {
    RequireStarted();
    const Json& document = Field(command, "document");
    // A string is stored as it stands: the damaged or foreign text a disk or another device may leave.
    if (!document.is_object() && !document.is_string())
        throw CommandError("\"document\" must be a JSON object or the raw text of one");
    std::string error;
    // A string is taken by its content, since dumping it would add quotes and escapes: "{bad" is
    // stored as the four characters {bad.
    const std::string text = document.is_string() ? document.get<std::string>() : document.dump();
    // Stored before the restart, so that the new Game starts with the document in place. If the
    // restart then fails, the document remains stored.
    if (!session_->StoreDocument(text, error)) throw CommandError(error);
    if (!session_->Restart(error)) throw CommandError(error);
    return {{"state", StateName(session_->game().gameStateManager->GetState())}};
}

Json ScenarioDriver::Events(const Json& command) {
    std::size_t since = 0;
    if (command.contains("since")) {
        const double value = NumberField(command, "since");
        // Past 2^53 a double no longer holds every whole number, and past the size type's range the
        // conversion is undefined; no log gets near either.
        constexpr double LARGEST = 9007199254740992.0;
        if (!(value >= 0 && value <= LARGEST) || value != std::floor(value))
            throw CommandError("\"since\" must be a whole number from 0 to 9007199254740992");
        since = static_cast<std::size_t>(value);
    }
    const auto entries = session_->game().eventLog->Entries();
    Json events = Json::array();
    for (std::size_t i = since; i < entries.size(); ++i) {
        const auto& e = entries[i];
        events.push_back({{"index", i},
                          {"time", e.timeUtc},
                          {"sink", e.sink},
                          {"name", e.name},
                          {"parameters", ParseOrText(e.parameters)}});
    }
    return {{"events", events}, {"next", entries.size()}};
}

Json ScenarioDriver::Notifications(const Json&) {
    Json pending = Json::array();
    // Delivery times are converted from UTC, and both forms are answered so that the local one can
    // be compared with the time given to `clock`.
    for (const auto& n : session_->game().notificationService->Pending()) {
        pending.push_back({{"id", n.id},
                           {"channel", n.channelId},
                           {"title", n.title},
                           {"body", n.body},
                           {"utc", n.deliveryTime.ToIsoString()},
                           {"local", TimeZone::ToLocal(n.deliveryTime).ToIsoString()}});
    }
    return {{"notifications", pending}};
}

Json ScenarioDriver::Prefs(const Json&) {
    const IPreferences& prefs = *session_->game().platform().preferences;
    Json values = Json::object();
    for (const char* key : PREFERENCE_KEYS) {
        // Unset keys are left out, which lets a script tell a missing preference from one stored
        // as 0.
        if (!prefs.HasKey(key)) continue;
        // A key holds one type: an integer read that gives the sentinel back is a string.
        const int number = prefs.GetInt(key, INT_MIN);
        values[key] = number != INT_MIN ? Json(number) : Json(prefs.GetString(key));
    }
    return {{"prefs", values}};
}

Json ScenarioDriver::SetPref(const Json& command) {
    const std::string key = StringField(command, "key");
    // Any other key is accepted, but `prefs` reports just those in PREFERENCE_KEYS.
    if (key.empty()) throw CommandError("\"key\" must not be empty");
    const Json& value = Field(command, "value");
    IPreferences& prefs = *session_->game().platform().preferences;
    bool stored = false;
    // Booleans and numbers written with a fraction, such as true or 1.0, are not integers to the
    // JSON library and end in the error below.
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        // Compared in the wider type, so that 3000000000 is refused instead of being changed by
        // the cast to int.
        if (number < INT_MIN || number > INT_MAX) throw CommandError("\"value\" is out of the integer range");
        stored = prefs.SetInt(key, static_cast<int>(number));
    } else if (value.is_string()) {
        stored = prefs.SetString(key, value.get<std::string>());
    } else {
        throw CommandError("\"value\" must be an integer or a string");
    }
    if (!stored) throw CommandError("the preference was not stored");
    return Json::object();
}

Json ScenarioDriver::Resize(const Json& command) {
    // Both sides are checked before the session is touched, so a bad height does not leave a new
    // width behind.
    int size[2] = {0, 0};
    const char* names[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        const double value = NumberField(command, names[i]);
        if (value != std::floor(value) || value < CommandLine::MIN_WINDOW || value > CommandLine::MAX_WINDOW) {
            throw CommandError(std::string("\"") + names[i] + "\" must be a whole number from " +
                               std::to_string(CommandLine::MIN_WINDOW) + " to " + std::to_string(CommandLine::MAX_WINDOW));
        }
        size[i] = static_cast<int>(value);
    }
    std::string error;
    // The session runs a frame at the new size, so the layout has followed by the time the answer
    // is written. This works before `start` too, hence the "None" below.
    if (!session_->Resize(size[0], size[1], error)) throw CommandError(error);
    return {{"width", size[0]},
            {"height", size[1]},
            {"state", session_->started() ? StateName(session_->game().gameStateManager->GetState()) : "None"}};
}

Json ScenarioDriver::Screenshot(const Json& command) {
    const std::string path = StringField(command, "path");
    if (path.empty()) throw CommandError("\"path\" must not be empty");
    // The services hold the renderer by its interface, while reading pixels needs the off-screen
    // type. The cast gives null for another kind of renderer and for none at all.
    auto* renderer = dynamic_cast<OffscreenRenderer*>(session_->game().platform().renderer.get());
    if (!renderer) throw CommandError("this driver draws nothing (no offscreen renderer)");
    // Must come before the pixels are read, so that the picture shows what the last commands
    // changed. The session's clock is not advanced for it.
    session_->game().engine->RenderFrame();
    if (!renderer->ReadPixels().SavePng(path)) throw CommandError("cannot write the screenshot to " + path);
    // The size comes from the renderer, so it is that of the picture just read, including after a
    // `resize`.
    return {{"path", path}, {"width", renderer->Width()}, {"height", renderer->Height()}};
}

}  // namespace lexiloop
