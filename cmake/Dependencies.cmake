find_package(Threads REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport OpenGL)
# The embedded browser and the media player, for the controls layer only.
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets WebChannel Multimedia MultimediaWidgets)

if(QVN_BUILD_TESTS)
  find_package(GTest REQUIRED)
  find_package(Qt6 REQUIRED COMPONENTS Test)
endif()
if(QVN_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Portable code may use these; Qt stays in the *_qt libraries.
set(QVN_PORTABLE_DEPS
  Threads::Threads ICU::uc ICU::i18n ICU::data nlohmann_json::nlohmann_json
  pugixml::pugixml ZLIB::ZLIB OpenSSL::SSL OpenSSL::Crypto CURL::libcurl
  PkgConfig::LIBZIP PkgConfig::LIBSECRET ${CMAKE_DL_LIBS})
set(QVN_QT_DEPS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::OpenGL)
# The desktop portal's appearance, read by the framework's Qt side only.
find_package(Qt6 REQUIRED COMPONENTS DBus)
set(QVN_DESKTOP_DEPS Qt6::DBus)
set(QVN_WEB_DEPS Qt6::WebEngineWidgets Qt6::WebChannel Qt6::Multimedia Qt6::MultimediaWidgets)
