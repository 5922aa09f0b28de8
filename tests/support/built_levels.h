#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "app/session.h"
#include "content/levels/level_catalogue.h"
#include "engine/app/services.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"

namespace test {

// Builds every level of both sets, each in a fresh session, and hands the
// level's file and the world its template built to `check`: what the course
// builder made is checked against what the file asked for.
inline void for_each_built_level(
    const std::function<void(content::CourseSet, const content::LevelRecordData&, engine::World&)>&
        check) {
    for (content::CourseSet set : {content::CourseSet::night, content::CourseSet::snow}) {
        for (int n = 1; n <= content::k_levels_per_set; ++n) {
            SCOPED_TRACE(content::level_template_name(set, n));
            const auto level = content::load_level_record(set, n);
            ASSERT_TRUE(level.has_value());
            app::Session session(app::Session::Config{});
            engine::World& w = session.engine().world();
            ASSERT_NE(engine::resources().instantiate(w, content::level_template_name(set, n)),
                      nullptr);
            check(set, *level, w);
        }
    }
}

}  // namespace test
