# Sources of engine/render: the software renderer (cairo), render targets and
# screen capture.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ImageCodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureSurfaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontFaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodePainter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextPainter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderTexture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenCapture.cpp
)

# cairo (with its FreeType font backend) and libpng through pkg-config,
# libjpeg through CMake's module.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft freetype2 fontconfig libpng)
find_package(JPEG REQUIRED)
target_link_libraries(engine PRIVATE PkgConfig::CAIRO JPEG::JPEG)
