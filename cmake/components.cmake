# Generates the typed entity interface from every *.components file below the calling folder, and adds it to `target`.
function(generate_components target)
    # Relative names, so that the generated text is the same in every checkout.
    file(GLOB_RECURSE declarations CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} *.components)
    list(TRANSFORM declarations PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE declaration_paths)

    set(folder ${PROJECT_BINARY_DIR}/generated)
    set(outputs components.h contexts.h accessors.cpp contexts.cpp systems.cpp)
    list(TRANSFORM outputs PREPEND ${folder}/)
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND codegen ${folder} ${declarations}
        DEPENDS codegen ${declaration_paths}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "Generating the components")
    add_custom_target(components DEPENDS ${outputs})
    add_dependencies(${target} components)
    target_sources(${target} PRIVATE ${outputs})
    target_include_directories(${target} PUBLIC ${PROJECT_BINARY_DIR})
endfunction()
