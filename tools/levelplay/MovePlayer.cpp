#include "MovePlayer.h"

#include "JsonLine.h"
#include "PlaySession.h"
#include "board/Board.h"
#include "board/BoardObserver.h"
#include "board/CandySprite.h"
#include "common/Direction.h"
#include "engine/Engine.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "model/LevelInfo.h"
#include "play/MatchGameLayer.h"
#include "play/TutorialDialog.h"
#include "play/TutorialManager.h"

namespace {

constexpr int kTutorialMoveMode = 1;
// A bonus phase whose moves left do not change for this long waits for the skip button: the
// board has no plain piece left to turn into a special.
constexpr long kBonusStallFrames = 20 * 60;
// Once the level has ended, the board gets this long to come to rest.
constexpr long kSettleFrames = 10 * 60;

// The hand's gesture of a tutorial step as a move: 0 a tap, 2 up, 3 right, 4 left, else down.
pro::IntVec2 handStep(int handDir)
{
    switch (handDir) {
    case 0: return {0, 0};
    case 2: return {-1, 0};
    case 3: return {0, 1};
    case 4: return {0, -1};
    default: return {1, 0};
    }
}

} // namespace

void PlaySession::stepFrame() { eng::Director::getInstance()->step(1.f / 60.f); }

// Watches the board layer: counts the moves it takes and, when tracing, writes what happens.
class MovePlayer::Watch : public BoardObserver {
public:
    Watch(bool trace, const LineSink& out) : _trace(trace), _out(out) {}

    void onCandyHit(const CandySprite& piece, int, ExplosionReason reason, int score, float) override
    {
        if (!_trace || !isMainLayerType(piece.kind.type))
            return;
        JsonLine()
            .add("ev", "hit")
            .cell("at", piece.pos.x, piece.pos.y)
            .add("type", piece.kind.type)
            .add("color", piece.kind.color)
            .add("reason", static_cast<int>(reason))
            .add("score", score)
            .print(_out);
    }
    void onCandyConverted(const CandySprite& special, ConvertType, int) override
    {
        if (_trace)
            JsonLine().add("ev", "make").cell("at", special.pos.x, special.pos.y).add("type", special.kind.type).print(_out);
    }
    void onMove(const pro::IntVec2& from, const pro::IntVec2& to, int result) override
    {
        reported = true;
        if (result > 0)
            ++taken;
        printMove(from, to, result);
    }

    void printMove(const pro::IntVec2& from, const pro::IntVec2& to, int result) const
    {
        if (_trace)
            JsonLine()
                .add("ev", "move")
                .add("n", number)
                .cell("from", from.x, from.y)
                .cell("to", to.x, to.y)
                .add("result", result)
                .print(_out);
    }
    void printQuiet(const Level& level) const
    {
        if (_trace)
            JsonLine().add("ev", "quiet").add("n", number).add("score", level.score).add("moves_left", level.remain).print(_out);
    }

    int number = 0;        // the move being played, from 1
    bool reported = false; // the board layer took the move being played
    int taken = 0;         // moves the board layer took

private:
    bool _trace;
    const LineSink& _out;
};

MovePlayer::MovePlayer(const RunOptions& options, PlaySession& session, const LineSink& out)
    : _options(options), _session(session), _watch(std::make_unique<Watch>(options.trace, out))
{
}

MovePlayer::~MovePlayer()
{
    if (MatchGameLayer* layer = _session.layer(); layer && layer->observer == _watch.get())
        layer->observer = nullptr;
}

int MovePlayer::movesTaken() const { return _watch->taken; }

bool MovePlayer::isSettled(const MatchGameLayer* layer)
{
    const Board* board = layer ? layer->board : nullptr;
    return board && board->busyCount == 0 && board->pendingCollect == 0 && layer->pendingAnimations == 0 &&
           board->checkQuiet();
}

std::string MovePlayer::play()
{
    // Play goes on after a continue: the board waits for the next move.
    _stage = Stage::Waiting;
    _gesture.clear();
    _session.layer()->observer = _watch.get();
    const long until = frames + _options.maxFrames;
    while (frames < until) {
        step();
        MatchGameLayer* layer = _session.layer();
        if (!layer) // the level was left: only once it had ended
            return _session.won() ? "won" : _session.lost() ? "lost" : "stuck";
        if (_stage == Stage::Gesture) {
            if (_gesture.empty())
                _stage = _dismissing ? Stage::Waiting : Stage::Settling; // looked at next frame
            continue;
        }
        // A loss shows as the level scene's first continue offer.
        if ((GameState::_isEnded || _session.lost()) && _stage != Stage::Finishing) {
            closeMove();
            _stage = Stage::Finishing;
            _finishingSince = frames;
        }
        switch (_stage) {
        case Stage::Finishing:
            skipStalledBonus();
            if (_session.won() || _session.lost()) {
                if (isSettled(layer))
                    return _session.won() ? "won" : "lost";
                if (frames - _finishingSince > kSettleFrames + kBonusStallFrames * 4)
                    return "stuck";
            }
            break;
        case Stage::Settling:
            if (!_watch->reported) {
                // The layer did not take the touch: the piece cannot be moved or fired.
                _watch->printMove(_move.from, _move.to, -1);
                _watch->reported = true;
            }
            if (layer->waitingForMove) {
                _watch->printQuiet(*_session.level());
                _stage = Stage::Waiting;
            }
            break;
        case Stage::Waiting:
            if (!layer->waitingForMove)
                break;
            if (dismissStep()) {
                _stage = Stage::Gesture;
                break;
            }
            if (_options.scripted && _next >= _options.moves.size())
                return "open";
            if (_options.scripted)
                _move = _options.moves[_next++];
            else if (!chooseMove(_move))
                break;
            ++_watch->number;
            _watch->reported = false;
            _dismissing = false;
            planGesture(_move);
            _stage = Stage::Gesture;
            break;
        case Stage::Gesture: break;
        }
    }
    return "stuck";
}

void MovePlayer::step()
{
    auto* director = eng::Director::getInstance();
    if (!_gesture.empty()) {
        director->postInput(_gesture.front());
        _gesture.pop_front();
    }
    _session.stepFrame();
    ++frames;
}

// A move still waiting for its quiet board when the level ended gets it now.
void MovePlayer::closeMove()
{
    if (_stage != Stage::Gesture && _stage != Stage::Settling)
        return;
    if (!_watch->reported)
        _watch->printMove(_move.from, _move.to, -1);
    _watch->reported = true;
    _watch->printQuiet(*_session.level());
}

// A player skips a bonus phase that has stopped spending moves.
void MovePlayer::skipStalledBonus()
{
    if (!GameState::_isBonusTime)
        return;
    const int remain = _session.level()->remain;
    if (remain != _bonusRemain) {
        _bonusRemain = remain;
        _bonusSince = frames;
    }
    if (remain > 0 && frames - _bonusSince >= kBonusStallFrames)
        _session.skipBonus();
}

// A tutorial step on screen that asks for no move is closed as a player closes it: a touch
// anywhere, and the back key if that does not do.
bool MovePlayer::dismissStep()
{
    const TutorialDialog* shown = TutorialManager::_curDlg;
    if (!shown || (shown->info && shown->info->mode == kTutorialMoveMode)) {
        _dismissTries = 0;
        return false;
    }
    _dismissing = true;
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    if (++_dismissTries > 2) {
        _gesture.push_back([dispatcher] { dispatcher->dispatchKey(eng::KeyCode::KEY_BACK, false); });
        return true;
    }
    MatchGameLayer* layer = _session.layer();
    const eng::Vec2 at = layer->boardRoot->convertToWorldSpace(layer->getBoardCenterPos(layer->board));
    _gesture.push_back([dispatcher, at] { dispatcher->dispatchTouch(eng::EventTouch::EventCode::BEGAN, 0, at); });
    _gesture.push_back([dispatcher, at] { dispatcher->dispatchTouch(eng::EventTouch::EventCode::ENDED, 0, at); });
    return true;
}

bool MovePlayer::chooseMove(PlannedMove& move)
{
    MatchGameLayer* layer = _session.layer();
    Level* level = _session.level();
    Board* board = layer->board;
    // A tutorial step that asks for a move is followed as its hand shows it.
    const TutorialInfo* step = level->getTutorialInfo(layer->turnIndex);
    if (step && step->mode == kTutorialMoveMode && step->handCell >= 0 && step->handCell < step->cells.count) {
        move.from = step->cells[step->handCell];
        move.to = move.from + handStep(step->handDir);
        return true;
    }
    return board->getBestMove(move.from, move.to);
}

void MovePlayer::planGesture(const PlannedMove& move)
{
    MatchGameLayer* layer = _session.layer();
    const eng::Vec2 centre = layer->getCellCenter(move.from);
    const eng::Vec2 down = layer->boardRoot->convertToWorldSpace(centre);
    auto touch = [](eng::EventTouch::EventCode code, eng::Vec2 at) -> std::function<void()> {
        return [code, at] { eng::Director::getInstance()->getEventDispatcher()->dispatchTouch(code, 0, at); };
    };
    using Code = eng::EventTouch::EventCode;
    if (move.isTap()) {
        for (int i = 0; i < 2; ++i) {
            _gesture.push_back(touch(Code::BEGAN, down));
            _gesture.push_back(touch(Code::ENDED, down));
        }
        return;
    }
    // Half a cell, and a hair more so that rounding never keeps it short.
    const pro::IntVec2 d = move.to - move.from;
    const float reach = layer->cellSize.width * 0.5f + 0.01f;
    const eng::Vec2 travel(reach * static_cast<float>(d.y), -reach * static_cast<float>(d.x));
    const eng::Vec2 moved = layer->boardRoot->convertToWorldSpace(centre + travel);
    _gesture.push_back(touch(Code::BEGAN, down));
    _gesture.push_back(touch(Code::MOVED, moved));
    _gesture.push_back(touch(Code::ENDED, moved));
}
