/*
 * Turns one line of text into calls on the game and one line of JSON. `Run` picks a handler by the
 * first word; the handler reads its own arguments from the rest of the stream and writes fields
 * into the shared answer. The reading helpers throw when a word is missing or malformed, and `Run`
 * turns that into an `error` field beside whatever the handler had already written. Frame times
 * are kept from one command to the next: a callback on the game adds them and `Stats` takes them
 * away.
 */
#include "tools/playtest/commands.h"

#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <sstream>

#include "engine/app/input.h"
#include "engine/app/quoted.h"
#include "engine/math/number_text.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "tools/playtest/autoplayer.h"
#include "tools/playtest/inspection.h"
#include "tools/playtest/monkey.h"
#include "tools/playtest/walker.h"

namespace Playtest {
namespace {

// Skips leading blanks and stops in front of the next one, which stays in the stream; `Rest`
// counts on that. `what` opens the message, as in "the count is missing".
std::string Word(std::istream& words, std::string_view what) {
    std::string word;
    if (!(words >> word)) throw CommandError(fmt::format("{} is missing", what));
    return word;
}

template <class T>
T ToNumber(const std::string& word, std::string_view what) {
    T number{};
    const char* last = word.data() + word.size();
    const auto [end, error] = Engine::ReadNumber(word.data(), last, number);
    // Reading has to end exactly at the word's end, so "12x" will not do for a count.
    if (error != std::errc() || end != last || !std::isfinite(number)) {
        throw CommandError(fmt::format("{} will not do for {}", Engine::Quoted(word), what));
    }
    return number;
}

int Count(std::istream& words) {
    const int count = ToNumber<int>(Word(words, "the count"), "a count");
    if (count < 0) throw CommandError("a count cannot be negative");
    return count;
}

Vector2 Point(std::istream& words) {
    const auto first = ToNumber<float>(Word(words, "the first coordinate"), "a coordinate");
    return {first, ToNumber<float>(Word(words, "the second coordinate"), "a coordinate")};
}

/// All that follows the next blank.
std::string Rest(std::istream& words, std::string_view what) {
    std::string rest;
    // `ignore` drops the single blank that `Word` left, and further blanks belong to the text. If
    // the line ends there, nothing is read and `rest` stays empty.
    std::getline(words.ignore(), rest);
    if (rest.empty()) throw CommandError(fmt::format("{} is missing", what));
    return rest;
}

PlayStyle Manner(std::istream& words) {
    std::string manner;
    words >> manner;
    // The manner is optional, so a line that ends here means the default style.
    if (manner.empty()) return {};
    if (manner == "rewards") return {.takesRewards = true};
    if (manner == "alone") return {.startsBattles = false, .usesMechanics = false};
    throw CommandError(R"(the autoplayer knows "rewards" and "alone")");
}

/// What the program has allocated and not freed, less `spare` bytes; nothing where the sanitizers stand in for the
/// allocator, whose figures then count none of it.
std::optional<std::size_t> HeapKilobytes(std::size_t spare) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static_cast<void>(spare);
    return std::nullopt;
#else
    const struct mallinfo2 heap = mallinfo2();
    // glibc counts blocks mapped on their own, as large ones are, apart from those in its arenas,
    // so the sum needs both.
    const std::size_t used = heap.uordblks + heap.hblkhd;
    if (used == 0) return std::nullopt;
    // The sizes are unsigned: without `min`, a `spare` above `used` would wrap round to a huge
    // figure. 10240 used with 1024 to spare gives 9.
    return (used - std::min(used, spare)) / 1024;
#endif
}

/// A value nested deeper than this is refused before it is read: walking it would overflow the stack.
constexpr int kMaxNesting = 64;

/// The JSON of a component's value, which the driver takes from whoever writes its commands.
nlohmann::ordered_json ParseValue(const std::string& text) {
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    for (const char character : text) {
        if (inText) {
            // A backslash uses up the character after it, so the quote in `\"` does not end the
            // text and a bracket behind it is still not counted.
            if (escaped) {
                escaped = false;
            } else if (character == '\\') {
                escaped = true;
            } else if (character == '"') {
                inText = false;
            }
            continue;
        }
        if (character == '"') inText = true;
        // Depth counts the brackets open at this point, so 64 pass and the 65th throws. Whether
        // they match is left to the parser, which throws on its own.
        if ((character == '[' || character == '{') && ++depth > kMaxNesting) {
            throw CommandError(fmt::format("the value is nested more than {} deep", kMaxNesting));
        }
        if (character == ']' || character == '}') --depth;
    }
    return nlohmann::ordered_json::parse(text);
}

}  // namespace

Commands::Commands(HeadlessGame& game)
    : _game(game), _frameTicket(game.FrameEnded().Add([this](double ms) { _frameMs.push_back(ms); })) {}

// The callback holds `this`, and the game may outlive this object, so a later frame would
// otherwise write into a destroyed list.
Commands::~Commands() {
    _game.FrameEnded().Remove(_frameTicket);
}

std::string Commands::Run(const std::string& line) {
    static const std::map<std::string_view, void (Commands::*)(std::istream&, Json&)> kHandlers{
        // clang-format off
        {"step", &Commands::Step},
        {"paced", &Commands::Paced},
        {"touch", &Commands::Touch},
        {"key", &Commands::Key},
        {"text", &Commands::Text},
        {"tap", &Commands::Tap},
        {"look", &Commands::Look},
        {"walk", &Commands::Walk},
        {"autoplay", &Commands::Autoplay},
        {"play", &Commands::Play},
        {"monkey", &Commands::Monkey},
        {"entities", &Commands::Entities},
        {"set", &Commands::Set},
        {"shot", &Commands::Shot},
        {"stats", &Commands::Stats},
        // clang-format on
    };
    // The JSON keeps the order of insertion, so these placeholders put `frame` and `errors` first
    // in the line. Their values are set after the handler, which may run frames.
    Json answer{{"frame", 0}, {"errors", 0}};
    try {
        std::istringstream words(line);
        const std::string name = Word(words, "the command");
        const auto handler = kHandlers.find(name);
        if (handler == kHandlers.end()) throw CommandError(fmt::format("there is no command {}", Engine::Quoted(name)));
        (this->*handler->second)(words, answer);
    } catch (const std::exception& error) {
        answer["error"] = error.what();
    }
    // Outside the `try`, so that a failed command also tells how far the game got.
    answer["frame"] = _game.Frame();
    answer["errors"] = Log::ErrorCount();
    // An indent of -1 keeps the answer on one line. `replace` substitutes bytes that are not
    // UTF-8, where the default would throw, and nothing here would catch it.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Commands::Step(std::istream& words, Json& /*answer*/) {
    _game.Step(Count(words));
}

void Commands::Paced(std::istream& words, Json& answer) {
    answer["pictures"] = _game.StepPaced(Count(words));
}

// Runs no frame itself, so a drag is a series of touches with `step` between them.
void Commands::Touch(std::istream& words, Json& /*answer*/) {
    const std::string phase = Word(words, "down, move or up");
    const Vector2 position = Point(words);
    InputState& input = Service<InputState>();
    if (phase == "down") return input.FingerDown(position);
    if (phase == "move") return input.FingerMove(position);
    if (phase == "up") return input.FingerUp(position);
    throw CommandError("a touch is down, move or up");
}

void Commands::Key(std::istream& words, Json& /*answer*/) {
    const std::string phase = Word(words, "down or up");
    if (phase != "down" && phase != "up") throw CommandError("a key is down or up");
    Service<InputState>().KeyChange(Rest(words, "the key's name"), phase == "down");
}

void Commands::Text(std::istream& words, Json& /*answer*/) {
    Service<InputState>().Type(Rest(words, "the text"));
}

void Commands::Tap(std::istream& words, Json& answer) {
    const std::string name = Rest(words, "the name");
    // Looked up before the tap, because the tap runs frames in which the target may move or
    // vanish.
    if (const std::optional<Rect> area = VisibleScreenRect(name)) answer["at"] = {area->Center().x, area->Center().y};
    _game.Tap(name);
}

void Commands::Look(std::istream& words, Json& answer) {
    const std::string name = Rest(words, "the name");
    // Both are null from the start, so a name that is absent or hidden gives nulls and not an
    // error, unlike in `Tap`.
    answer["at"] = nullptr;
    answer["text"] = nullptr;
    SceneObject* object = Service<Scene>().FindByName(name);
    if (object == nullptr) return;
    const std::optional<Rect> area = VisibleScreenRect(*object);
    if (!area) return;
    answer["at"] = {area->Center().x, area->Center().y};
    std::string text;
    // One line for each label: "Buy" and "50" give "Buy\n50".
    for (const Label* label : object->FindAllInChildren<Label>()) text += (text.empty() ? "" : "\n") + label->text;
    answer["text"] = text;
}

void Commands::Walk(std::istream& words, Json& answer) {
    const Vector2 goal = Point(words);
    // The two coordinates lie on the ground, so the second one becomes z.
    const bool hasArrived = Walker(_game).WalkTo({goal.x, 0, goal.y});
    const Vector3 at = Walker::HeroPosition();
    // Written before the throw below, so a failed walk still tells where the hero stopped.
    answer["at"] = {at.x, at.y, at.z};
    if (!hasArrived) throw CommandError("the hero did not get there");
}

void Commands::Autoplay(std::istream& words, Json& answer) {
    const int flags = Count(words);
    const PlayStyle style = Manner(words);
    const PlayReport report = Autoplayer(_game, style).Capture(flags);

    answer["stages"] = Json::array();
    for (const StageReport& stage : report.stages) {
        answer["stages"].push_back({{"level", stage.level},
                                    {"stage", stage.stage},
                                    {"seconds", std::lround(stage.seconds)},
                                    {"battles", stage.battles},
                                    {"deaths", stage.deaths},
                                    {"heroLevel", stage.heroLevel},
                                    {"army", stage.largestArmy},
                                    {"fallen", stage.fallenAllies},
                                    {"silver", stage.silver},
                                    {"gold", stage.gold},
                                    {"buildings", stage.buildings}});
    }
    // Getting stuck is a field here and not an error, so that it comes with the stages captured
    // until then. `Play` throws instead.
    answer["stuck"] = report.stuck ? Json(*report.stuck) : Json();
    answer["used"] = report.used;
}

void Commands::Play(std::istream& words, Json& /*answer*/) {
    const std::string until = Word(words, "the number of frames, or a component");
    Autoplayer player(_game, Manner(words));
    // The first character decides: "300" is a count, and a word that starts with anything but a
    // digit names a component. "3x" counts as a number and is then refused. The cast is there
    // because `isdigit` is undefined for negative characters.
    const bool isCount = std::isdigit(static_cast<unsigned char>(until.front())) != 0;
    const int start = _game.Frame();
    const int frames = isCount ? ToNumber<int>(until, "a count") : 0;
    // Frames count from `start`: 300 asked for at frame 1200 end the play at 1500.
    const PlayReport report =
        player.PlayUntil([&] { return isCount ? _game.Frame() - start >= frames : AnyGameEntityHas(until); });
    if (report.stuck) throw CommandError(*report.stuck);
}

void Commands::Monkey(std::istream& words, Json& /*answer*/) {
    RunMonkey(_game, Count(words));
}

void Commands::Entities(std::istream& words, Json& answer) {
    const std::string context = Word(words, "the context");
    // Takes every word that is left; with none the list is empty.
    const std::vector<std::string> components{std::istream_iterator<std::string>(words), {}};
    answer["entities"] = DescribeEntities(context, components);
}

void Commands::Set(std::istream& words, Json& answer) {
    const std::string context = Word(words, "the context");
    const std::string id = Word(words, "the entity");
    const std::string component = Word(words, "the component");
    // The value is the rest of the line, so its JSON may contain blanks. It is parsed before
    // `SetComponent` runs, so malformed JSON changes nothing.
    const Json value = ParseValue(Rest(words, "the value"));
    answer["id"] = SetComponent(context, id == "new" ? std::nullopt : std::optional(ToNumber<int>(id, "an entity")),
                                component, value);
}

void Commands::Shot(std::istream& words, Json& answer) {
    const std::string file = Rest(words, "the file");
    Engine::Renderer& renderer = _game.GetRenderer();
    // Draws the present state without running a frame; the figures belong to the same drawing as
    // the picture.
    const Engine::RenderStats stats = renderer.Draw();
    renderer.Capture().SavePng(file);
    answer["drawCalls"] = stats.drawCalls;
    answer["triangles"] = stats.triangles;
}

void Commands::Stats(std::istream& /*words*/, Json& answer) {
    // Leaves an empty list behind, so the next `stats` covers just the frames after this one.
    std::vector<double> times = std::exchange(_frameMs, {});
    // Without a frame, a single zero keeps the mean from dividing by zero and gives `back`
    // something to return.
    if (times.empty()) times.push_back(0.0);
    std::ranges::sort(times);
    // The index stays below the size. Of 200 sorted times it takes number 198, the second largest;
    // up to 100 times it is the maximum itself.
    answer["frameMs"] = {{"mean", std::reduce(times.begin(), times.end()) / static_cast<double>(times.size())},
                         {"p99", times[times.size() * 99 / 100]},
                         {"max", times.back()}};
    answer["entities"] = EntityCount();
    answer["objects"] = Service<Scene>().ObjectCount();
    answer["tweens"] = Service<TweenRunner>().Count();
    // `times` still holds its memory here, so its capacity is taken off, lest the measuring count
    // as the game's own use.
    const std::optional<std::size_t> heap = HeapKilobytes(times.capacity() * sizeof(double));
    answer["heapKb"] = heap ? Json(*heap) : Json(nullptr);
    answer["hash"] = StateHash();
}

}  // namespace Playtest
