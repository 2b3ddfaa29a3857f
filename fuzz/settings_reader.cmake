# The stored-settings file reader (engine/platform/FileSettings.h).
catcafe_fuzz(fuzz_settings_reader ${CMAKE_CURRENT_SOURCE_DIR}/settings_reader.cpp engine_platform)
