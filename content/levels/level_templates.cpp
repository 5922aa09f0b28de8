// The forty level templates, "Level1" ... "Level20" (night) and
// "Levelsnow1" ... "Levelsnow20" (snow), each built from its data file under
// content/data/levels/ when it is instantiated.
//
// A course is a causeway: strips of ground with their top at y = 0 raised
// above a moor (or snowfield) 3 m below, so a gap between strips is a real
// gap that a bridge, a lift or a shaking platform has to span. The template
// carries the level's look: its environment, the moon or the winter sun,
// lamps along the way and, in snow, the imprintable ground.
#include <algorithm>
#include <cmath>
#include <memory>

#include "content/content_parts.h"
#include "content/levels/course_builder.h"
#include "content/levels/level_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"

namespace content {

namespace {

void build_level(engine::World& world, engine::GameObject& root, CourseSet set, int number) {
    std::optional<LevelRecordData> level = load_level_record(set, number);
    CourseBuilder builder(world, root, set);
    if (!level) {
        // The faults are in the log already. A pad to stand on keeps the
        // vehicle from falling forever; there is no finish to reach.
        engine::log_error(level_template_name(set, number) +
                          ": the level file could not be read; building an empty pad");
        builder.build_fallback();
        return;
    }
    builder.build(*level);
}

}  // namespace

void add_level_templates(engine::Resources& templates) {
    for (CourseSet set : {CourseSet::night, CourseSet::snow}) {
        for (int n = 1; n <= k_levels_per_set; ++n) {
            templates.add(level_template_name(set, n),
                          [set, n](engine::World& world, engine::GameObject& root) {
                              build_level(world, root, set, n);
                          });
        }
    }
}

}  // namespace content
