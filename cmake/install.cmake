# What `cmake --install` puts beside the program and its sound set (which the
# tools/ folders install): the user guide, manual pages, the desktop entry,
# its icon and the AppStream metadata.
set(dist ${PROJECT_SOURCE_DIR}/dist)
install(FILES ${dist}/man/celunova.1 DESTINATION share/man/man1)
install(FILES ${dist}/man/pt_BR/celunova.1 DESTINATION share/man/pt_BR/man1)
install(FILES ${dist}/org.celunova.Celunova.desktop DESTINATION share/applications)
install(FILES ${dist}/org.celunova.Celunova.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${dist}/org.celunova.Celunova.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CELUNOVA_GUIDE} DESTINATION share/celunova/guia)
# The program opens the guide (Ctrl+F12): building the program builds it too.
add_dependencies(celunova user_guide)
