# zelk_add_pack(TARGET <target> PACK <pack path> FILES <files...> [NAMES <entry names...>]
#               [DEPENDS <more dependencies...>])
#
# Builds a pack archive with zelkpack as part of the default build. The pack is remade only
# when one of its FILES (or DEPENDS, or zelkpack itself) changes.
#   TARGET   name of the custom target that builds the pack (other targets may depend on it).
#   PACK     the pack to write; a relative path is taken inside ${ZELK_GAME_DIR}, where the
#            game reads its packs.
#   FILES    the files to pack, in order; relative paths are taken from the calling directory.
#            Files that another build step generates may be given by their full path, with
#            that step's target in DEPENDS.
#   NAMES    the entry names, one per file, when they are not simply the files' names; for
#            example "EDGE OF THE STORM.txt". A name is at most 64 characters, without "/" or
#            "\", and unique in its pack (letter case does not count).
# Example:
#   zelk_add_pack(TARGET leveldata_pack PACK leveldata.PCK
#                 FILES levels/edge.txt levels/edge_units.txt
#                 NAMES "EDGE OF THE STORM.txt" "EDGE OF THE STORM units.txt")
function(zelk_add_pack)
    cmake_parse_arguments(ARG "" "TARGET;PACK" "FILES;NAMES;DEPENDS" ${ARGN})
    if(NOT ARG_TARGET OR NOT ARG_PACK)
        message(FATAL_ERROR "zelk_add_pack: TARGET and PACK are required")
    endif()
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "zelk_add_pack: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    list(LENGTH ARG_FILES file_count)
    list(LENGTH ARG_NAMES name_count)
    if(ARG_NAMES AND NOT name_count EQUAL file_count)
        message(FATAL_ERROR "zelk_add_pack(${ARG_TARGET}): ${name_count} NAMES for ${file_count} FILES")
    endif()
    cmake_path(ABSOLUTE_PATH ARG_PACK BASE_DIRECTORY ${ZELK_GAME_DIR} NORMALIZE OUTPUT_VARIABLE pack)

    set(inputs)
    set(command_args)
    set(index 0)
    foreach(file IN LISTS ARG_FILES)
        cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE
                   OUTPUT_VARIABLE absolute)
        list(APPEND inputs ${absolute})
        if(ARG_NAMES)
            list(GET ARG_NAMES ${index} name)
            list(APPEND command_args --as ${name})
        endif()
        list(APPEND command_args ${absolute})
        math(EXPR index "${index} + 1")
    endforeach()

    cmake_path(GET pack PARENT_PATH pack_dir)
    add_custom_command(OUTPUT ${pack}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${pack_dir}
        COMMAND zelkpack create ${pack} ${command_args}
        DEPENDS zelkpack ${inputs} ${ARG_DEPENDS}
        COMMENT "Packing ${pack}"
        VERBATIM)
    add_custom_target(${ARG_TARGET} ALL DEPENDS ${pack})
endfunction()
