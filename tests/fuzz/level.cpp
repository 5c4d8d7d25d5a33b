// Fuzz target for the level file parser: any bytes must be refused or read without a crash, and
// a level that was read must answer its queries and draws within its arrays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "model/Level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        eng::Log::setSink([](const std::string&) {});
        std::srand(7);
        return true;
    }();
    (void)quiet;
    auto* level = new Level();
    const bool ok = level->initWithText(1, std::string(reinterpret_cast<const char*>(data), size), "level/1.txt");
    if (ok) {
        for (int r = 0; r < kLevelMapRows; r += 3)
            for (int c = 0; c < kLevelMapCols; c += 3)
                level->getInitCandyKind({r, c}, 1, 2);
        for (int i = 0; i < 8; ++i)
            level->generateNewCandy(false, 1, 2);
        level->adjustDifficulty(20);
        level->getBoardMaxRows();
        level->getTutorialInfo(0);
        level->onCandyAcquired(CandyKind{CandyType::Drop, 0, 0, 0});
    }
    delete level;
    return 0;
}
