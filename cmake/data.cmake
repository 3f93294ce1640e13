# Puts the content and the fonts where Engine::DataFolder looks: beside the built programs, and in share/ when installed.
set(installed_data share/bannerhold)

file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content SYMBOLIC)
install(DIRECTORY content DESTINATION ${installed_data})

foreach(font LeagueSpartan-ExtraBold.otf DejaVuSans-Bold.ttf)
    find_file(FONT_${font} ${font} REQUIRED
              PATHS /usr/share/fonts PATH_SUFFIXES opentype/league-spartan truetype/dejavu NO_CMAKE_FIND_ROOT_PATH)
    configure_file(${FONT_${font}} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fonts/${font} COPYONLY)
endforeach()
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fonts DESTINATION ${installed_data})
