#include <string>
  #  include <curl/curl.h>
