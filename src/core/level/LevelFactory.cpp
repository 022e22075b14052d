#include "core/level/LevelFactory.h"

#include <algorithm>
#include <map>

#include "core/data/PlayData.h"

namespace lexiloop {

std::shared_ptr<LevelModel> LevelFactory::Create(const LevelData& levelData, const PlayData* playData) const {
    auto model = std::make_shared<LevelModel>();
    model->levelId = levelData.levelId;
    for (const auto& wordData : levelData.words) model->words.push_back(Create(wordData));

    // The first word covering a cell fixes its letter; later crossings reuse that object.
    std::map<GridPosition, std::shared_ptr<LetterModel>> cells;
    for (const auto& word : model->words) {
        for (auto& fresh : word->CreateLetterModels()) {
            auto [it, inserted] = cells.try_emplace(fresh->position, fresh);
            if (inserted) model->letters.push_back(fresh);
            it->second->words.push_back(word);
            word->letters.push_back(it->second);
        }
    }
    for (const auto& text : levelData.otherWords) model->otherWords.push_back(Create(text));

    if (playData != nullptr && playData->levelNo == levelData.levelNo) {
        for (const auto& saved : playData->letters) {
            if (!saved) continue;
            const auto it = cells.find(saved->position);
            if (it != cells.end()) it->second->SetState(saved->GetState());
        }
        for (const auto& word : model->words) {
            bool allRevealed = true;
            for (const auto& cell : word->letters) {
                if (cell->GetState() != LetterState::Revealed) allRevealed = false;
            }
            word->found = allRevealed;
        }
        for (const auto& saved : playData->otherWords) {
            if (!saved) continue;
            for (const auto& other : model->otherWords) {
                if (other->word == saved->word) {
                    other->found = saved->found;
                    break;
                }
            }
        }
        // One wisdom per word found, whatever the record says: it is paid out when the level is done.
        int found = 0;
        for (const auto& word : model->words) found += word->found ? 1 : 0;
        model->wisdom = std::clamp(playData->wisdom, 0, found);
    }
    return model;
}

std::shared_ptr<WordModel> LevelFactory::Create(const WordData& wordData) const {
    return std::make_shared<WordModel>(wordData.word, wordData.startPosition, wordData.direction);
}

std::shared_ptr<OtherWordModel> LevelFactory::Create(const std::string& word) const {
    return std::make_shared<OtherWordModel>(word);
}

}  // namespace lexiloop
