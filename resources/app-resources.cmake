# Pictures and texts of the desktop program, compiled into heatfuel_app, and the files that put the
# program into a Linux desktop's menu. Included from src/CMakeLists.txt after heatfuel_app exists.
#
# heatfuel_app is a static library: qt_add_resources on such a target builds the resources as an
# object library that is linked into every executable using heatfuel_app, so the resources register
# themselves at start-up without Q_INIT_RESOURCE (tests/app/tst_startup.cpp checks this).
qt_add_resources(heatfuel_app "heatfuel_app_resources"
  PREFIX "/app"
  BASE "${CMAKE_CURRENT_LIST_DIR}"
  FILES
    "${CMAKE_CURRENT_LIST_DIR}/licence.txt"
    "${CMAKE_CURRENT_LIST_DIR}/pictures/heatfuel.svg"
    "${CMAKE_CURRENT_LIST_DIR}/pictures/save.svg"
    "${CMAKE_CURRENT_LIST_DIR}/pictures/open.svg"
    "${CMAKE_CURRENT_LIST_DIR}/pictures/new.svg"
    "${CMAKE_CURRENT_LIST_DIR}/pictures/wand.svg"
    "${CMAKE_CURRENT_LIST_DIR}/pictures/help.svg"
    "${CMAKE_CURRENT_LIST_DIR}/pictures/undo.svg"
    "${CMAKE_CURRENT_LIST_DIR}/pictures/redo.svg"
    "${CMAKE_CURRENT_LIST_DIR}/pictures/side.svg")
# The help window shows the user guide itself, so the window and docs/ never tell two stories.
qt_add_resources(heatfuel_app "heatfuel_app_guide"
  PREFIX "/app"
  BASE "${CMAKE_CURRENT_LIST_DIR}/../docs"
  FILES
    "${CMAKE_CURRENT_LIST_DIR}/../docs/user-guide.md")

install(FILES "${CMAKE_CURRENT_LIST_DIR}/heatfuel.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# The project files' type, so that a file manager opens *.heatfuel with the program.
install(FILES "${CMAKE_CURRENT_LIST_DIR}/heatfuel-mime.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages" RENAME "heatfuel.xml")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/pictures/heatfuel.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
