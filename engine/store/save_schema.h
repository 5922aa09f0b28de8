#pragma once

namespace engine {

// The one table a save holds, exactly as the game creates it. A file whose
// schema differs in any way is someone else's.
inline constexpr const char* k_progress_table_sql =
    "CREATE TABLE progress ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, svalue TEXT)";

// Values of the `type` column.
inline constexpr int k_progress_type_integer = 0;
inline constexpr int k_progress_type_string = 1;

}  // namespace engine
