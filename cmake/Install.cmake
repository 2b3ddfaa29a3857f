# Installing the game like a desktop game, and its Debian package.
#   cmake --install <build> --prefix <prefix>  puts
#     bin/catcafe                                        the program (games/ with -DCMAKE_INSTALL_BINDIR=games,
#                                                        as the Debian package has it: Debian keeps games there)
#     share/catcafe/                                     its data (café layouts, tables), found from bin/
#     share/applications/<id>.desktop                    the application menu's entry
#     share/metainfo/<id>.metainfo.xml                   the software centre's description
#     share/icons/hicolor/<size>/apps/<id>.png|svg       the icon, drawn by the game's art
#     share/man/man6/catcafe.6.gz                        the manual page, made from --help
#     share/doc/catcafe/copyright, changelog.gz          the licence and the changes, as Debian asks
#   cpack -G DEB  makes catcafe_<version>_<arch>.deb from the same install, its library dependencies
#   computed by dpkg-shlibdeps and the fonts it reads named; the sound font recommended (without
#   one the game plays its music on its own synth). tools/package-check.sh builds it with
#   Debian's hardening flags and checks it with lintian.
include(GNUInstallDirs)

# The software centre's identity of the game; set these where the game is published.
set(CATCAFE_APP_ID "example.catcafe.catcafe" CACHE STRING "Reverse-DNS id of the desktop entry and metainfo")
set(CATCAFE_WEBSITE "https://catcafe.example" CACHE STRING "Home page; its /screenshots/ hold the metainfo's pictures")

# The installed program finds its data by this path from its own folder, so the whole tree can
# live under any prefix and be moved.
file(RELATIVE_PATH catcafe_installed_assets "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/catcafe")
target_compile_definitions(engine_platform PRIVATE CATCAFE_INSTALLED_ASSETS="${catcafe_installed_assets}")

install(TARGETS catcafe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION ${CMAKE_INSTALL_DATADIR}/catcafe
        PATTERN "*.py" EXCLUDE)

# The desktop files, made at build time.
set(desktop_out "${PROJECT_BINARY_DIR}/desktop")
string(TIMESTAMP CATCAFE_RELEASE_DATE "%Y-%m-%d" UTC)  # SOURCE_DATE_EPOCH fixes it for a reproducible build
string(TIMESTAMP CATCAFE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file("${PROJECT_SOURCE_DIR}/desktop/changelog.in" "${desktop_out}/changelog" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/desktop/catcafe.desktop.in" "${desktop_out}/${CATCAFE_APP_ID}.desktop" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/desktop/catcafe.metainfo.xml.in"
               "${desktop_out}/${CATCAFE_APP_ID}.metainfo.xml" @ONLY)

add_executable(catcafe_icons "${PROJECT_SOURCE_DIR}/desktop/IconTool.cpp")
target_link_libraries(catcafe_icons PRIVATE game_art)
add_custom_command(OUTPUT "${desktop_out}/icons/hicolor/scalable/apps/${CATCAFE_APP_ID}.svg"
                   COMMAND catcafe_icons "${desktop_out}/icons" "${CATCAFE_APP_ID}"
                   DEPENDS catcafe_icons
                   COMMENT "Drawing the icons")
add_custom_command(OUTPUT "${desktop_out}/catcafe.6"
                   COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:catcafe>
                           -DTEMPLATE=${PROJECT_SOURCE_DIR}/desktop/catcafe.6.in
                           -DDATADIR=${CMAKE_INSTALL_FULL_DATADIR}
                           -DOUTPUT=${desktop_out}/catcafe.6 -P ${PROJECT_SOURCE_DIR}/desktop/ManPage.cmake
                   DEPENDS catcafe "${PROJECT_SOURCE_DIR}/desktop/catcafe.6.in" "${PROJECT_SOURCE_DIR}/desktop/ManPage.cmake"
                   COMMENT "Making the manual page from --help")
# Compressed as Debian keeps them: the best gzip, without the file's name and time (the same bytes
# every build).
find_program(GZIP gzip REQUIRED)
foreach(file catcafe.6 changelog)
  add_custom_command(OUTPUT "${desktop_out}/${file}.gz"
                     COMMAND ${GZIP} -9nkf "${desktop_out}/${file}"
                     DEPENDS "${desktop_out}/${file}"
                     COMMENT "Compressing ${file}")
endforeach()
add_custom_target(catcafe_desktop ALL DEPENDS "${desktop_out}/icons/hicolor/scalable/apps/${CATCAFE_APP_ID}.svg"
                                              "${desktop_out}/catcafe.6.gz" "${desktop_out}/changelog.gz")

install(FILES "${desktop_out}/${CATCAFE_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${desktop_out}/${CATCAFE_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY "${desktop_out}/icons/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES "${desktop_out}/catcafe.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES "${PROJECT_SOURCE_DIR}/desktop/copyright" "${desktop_out}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/catcafe)

# The Debian package.
set(CPACK_PACKAGE_NAME catcafe)
set(CPACK_PACKAGE_VENDOR "The Cat Café developers")
set(CPACK_PACKAGE_CONTACT "The Cat Café developers <catcafe@catcafe.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "time-management game: run a café whose customers are cats")
# The long description as Debian shows it: lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Seat the cats, take their orders, carry their dishes from the kitchen and\n"
       "collect the tips before their patience runs out. Earn the day's goal to open\n"
       "the next day, and spend the savings on furniture, skates and two more cafés.\n"
       "Play by touch, mouse, keyboard or game controller, with reduced motion, larger\n"
       "text, colour-safe cues, generous taps and a relaxed mode.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # catcafe_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CATCAFE_WEBSITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read by path at run time, so no library dependency names them. The sound font is any General
# MIDI one (the system's default-GM.sf2 choice); without one the music plays on the game's own synth.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | sf2-soundfont-gm")
include(CPack)
