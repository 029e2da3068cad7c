# QML files live in subfolders of their package (ui/, display/ ...) but are served at the root of
# their module, so they see the module's own types without importing it.
function(mirelo_qml_at_module_root)
    foreach(file ${ARGN})
        get_filename_component(name ${file} NAME)
        set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
    endforeach()
endfunction()
