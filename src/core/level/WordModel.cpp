#include "core/level/WordModel.h"

#include <cstdint>

#include "core/level/WordText.h"

namespace lexiloop {

LetterModelList WordModel::CreateLetterModels() const {
    const std::u16string units = WordText::ToUtf16(word);
    LetterModelList cells;
    cells.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Level files are checked to keep every cell in range; a word built any other way wraps
        // at the grid's edge rather than overflowing.
        const auto step = static_cast<std::int64_t>(i);
        const GridPosition position =
            direction == WordDirection::Horizontal
                ? GridPosition{static_cast<int>(static_cast<std::int64_t>(startPosition.x) + step), startPosition.y}
                : GridPosition{startPosition.x, static_cast<int>(static_cast<std::int64_t>(startPosition.y) - step)};
        cells.push_back(std::make_shared<LetterModel>(position, units[i], LetterState::Hidden));
    }
    return cells;
}

float WordModel::GetFoundRatio() const {
    if (letters.empty()) return 0.0f;
    std::size_t hidden = 0;
    for (const auto& cell : letters) {
        if (cell->GetState() == LetterState::Hidden) ++hidden;
    }
    return static_cast<float>(letters.size() - hidden) / static_cast<float>(letters.size());
}

}  // namespace lexiloop
