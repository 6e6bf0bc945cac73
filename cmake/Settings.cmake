# Settings of the build: values the program is built with rather than reads at
# run time. They are written into one generated header,
# <velmora/build_settings.h>, which the target velmora_settings carries.
set(VELMORA_CAMERA_VENDOR_ID "0x33E5" CACHE STRING
    "USB vendor id of the camera maker (hexadecimal with 0x)")
set(VELMORA_CAMERA_LABEL "ZERLIN" CACHE STRING
    "Volume label of the camera's drive")
set(VELMORA_VERSION_TEXT "1.0.05300" CACHE STRING
    "Version text shown in the About dialog")

# Twitter application credentials written into every social-media record.
# PLACEHOLDERS of the right shape (21 and 39 letters/digits): the maker's real
# values replace them at build time, e.g. -DVELMORA_TWITTER_CONSUMER_KEY=...
set(VELMORA_TWITTER_CONSUMER_KEY "PLACEHOLDERKEY0000000" CACHE STRING
    "Twitter consumer key (21 letters/digits); placeholder, set the real one when building")
set(VELMORA_TWITTER_CONSUMER_SECRET "PLACEHOLDERSECRET0000000000000000000000" CACHE STRING
    "Twitter consumer secret (39 letters/digits); placeholder, set the real one when building")

# Facebook sign-in: the application id (15 decimal digits) and the host of the
# camera maker's token-exchange server, which turns the login's authorisation
# code into an access token. PLACEHOLDERS of the right shape: the maker's real
# values replace them at build time, e.g. -DVELMORA_FACEBOOK_APP_ID=...
set(VELMORA_FACEBOOK_APP_ID "000000000000000" CACHE STRING
    "Facebook application id (15 digits); placeholder, set the real one when building")
set(VELMORA_TOKEN_EXCHANGE_HOST "token-exchange.example.com" CACHE STRING
    "Host name of the maker's token-exchange server (https); placeholder, set the real one when building")

# Streaming service: the web host (authorisation and redirect pages), the API
# host (channel list) and the application's client id (40 lower-case
# hexadecimal characters). The client id default is a PLACEHOLDER of the right
# shape; the real value is set when building, e.g. -DVELMORA_USTREAM_CLIENT_ID=...
set(VELMORA_USTREAM_WEB_HOST "www.ustream.tv" CACHE STRING
    "Host name of the streaming service's web pages (sign-in)")
set(VELMORA_USTREAM_API_HOST "api.ustream.tv" CACHE STRING
    "Host name of the streaming service's API (channel list)")
set(VELMORA_USTREAM_CLIENT_ID "0000000000000000000000000000000000000000" CACHE STRING
    "Streaming service client id (40 lower-case hex characters); placeholder, set the real one when building")

# Twitter and Facebook hosts: the Twitter API host (request and access tokens,
# the authorisation page, the account profile), Facebook's web host (login
# dialog and success page) and its Graph API host (profile).
set(VELMORA_TWITTER_API_HOST "api.twitter.com" CACHE STRING
    "Host name of the Twitter API (OAuth pages and account profile)")
set(VELMORA_FACEBOOK_WEB_HOST "www.facebook.com" CACHE STRING
    "Host name of Facebook's web pages (login dialog and success page)")
set(VELMORA_FACEBOOK_GRAPH_HOST "graph.facebook.com" CACHE STRING
    "Host name of Facebook's Graph API (account profile)")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/velmora/build_settings.h @ONLY)
add_library(velmora_settings INTERFACE)
target_include_directories(velmora_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
