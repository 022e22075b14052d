/*
 * Defines the shared reporter pointer, which is null until it is assigned.
 */
#include "services/analytics/AchievementReporterManager.h"

namespace lexiloop {

AchievementReporterManager* AchievementReporterManager::Instance = nullptr;

}  // namespace lexiloop
