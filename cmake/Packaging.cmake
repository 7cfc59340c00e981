# The Debian package: everything `cmake --install` lays out, under /usr, with its run-time
# dependencies worked out by dpkg-shlibdeps. Build it with `cpack -G DEB` in the build tree.
set(QV_DEB_MAINTAINER "Quiravo developers <quiravo@example.org>")

# Debian's documentation files: the copyright and the compressed changelog.
set(qv_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${qv_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/resources/debian/changelog > ${qv_changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/debian/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(qv_debian_docs ALL DEPENDS ${qv_changelog})
install(FILES ${CMAKE_SOURCE_DIR}/resources/debian/copyright ${qv_changelog}
        DESTINATION share/doc/quiravo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quiravo)
set(CPACK_PACKAGE_VENDOR "Quiravo developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QV_DEB_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QV_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack indents the extended lines itself and turns the empty line into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "editor for aligned protein sequences
Quiravo opens multiple alignments of protein sequences and edits them letter
by letter: gaps and residues, moving, marking and grouping sequences, finding
motifs, colouring residues and marking conserved columns. It reads nine
formats: CLUSTAL, GCG/MSF, Pearson/FASTA, NBRF/PIR, SWISS-PROT (EMBL),
IntelliGenetics, Stockholm, PHYLIP and NEXUS; it writes GCG/MSF, CLUSTAL,
Pearson/FASTA, Stockholm, PHYLIP and NEXUS. It prints, exports pictures,
realigns with Clustal Omega, MAFFT, MUSCLE or Kalign and scores every pair of
sequences with PAM250.

The command-line tool quiravo-cli converts, aligns, scores and prints
alignments through the same plug-ins.")
# Qt, PCRE2 and the C++ run-time libraries, as the programs and plug-ins link them; and Qt's
# SVG plug-ins, which draw the toolbar pictures and the program icon but are loaded, not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
# Mult Align runs Clustal Omega unless the settings choose another aligner; the editor works
# without one. The shipped settings draw the letters in DejaVu Sans Mono.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "clustalo, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "mafft, muscle, kalign")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# CPack adds ldconfig calls to the maintainer scripts for any library under /usr/lib/*/, also
# for private plug-ins that ldconfig never looks at; the package is rebuilt without them.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DropLdconfigScripts.cmake)
include(CPack)
