# The replay file reader (game/bot/Replay.h).
catcafe_fuzz(fuzz_replay_reader ${CMAKE_CURRENT_SOURCE_DIR}/replay_reader.cpp game_bot)
