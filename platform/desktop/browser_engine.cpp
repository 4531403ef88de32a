#include "platform/desktop/browser_engine.h"

#include <glib/gstdio.h>

#include <string>

#include "platform/desktop/pane_zoom.h"

namespace divozar::desktop {

namespace {

constexpr const char* kFolderName = "zantrel-divozar";

std::string PrivateFolder(const char* base) {
  gchar* path = g_build_filename(base, kFolderName, nullptr);
  std::string folder = path;
  g_free(path);
  g_mkdir_with_parents(folder.c_str(), 0700);
  return folder;
}

WebKitSettings* PaneSettings() {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_javascript(settings, TRUE);  // the service's pages need it
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  // Software drawing only: it works on any X server and keeps memory small.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_webgl(settings, FALSE);
  webkit_settings_set_enable_webaudio(settings, FALSE);
  webkit_settings_set_media_playback_requires_user_gesture(settings, TRUE);
  webkit_settings_set_enable_page_cache(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  return settings;
}

// The panes show pages and save nothing: whatever the engine would save as a
// download (an attachment, a link marked for download) is cancelled before
// anything is written.
void CancelDownload(WebKitWebContext*, WebKitDownload* download, gpointer) { webkit_download_cancel(download); }

}  // namespace

BrowserEngine::BrowserEngine() {
  const std::string data_folder = PrivateFolder(g_get_user_data_dir());
  const std::string cache_folder = PrivateFolder(g_get_user_cache_dir());
  const auto data = GObjectPtr<WebKitWebsiteDataManager>::Adopt(webkit_website_data_manager_new(
      "base-data-directory", data_folder.c_str(), "base-cache-directory", cache_folder.c_str(), nullptr));
  context_ = GObjectPtr<WebKitWebContext>::Adopt(
      WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data.get(), nullptr)));
  // No cache: the service's replies carry the session and must not land on
  // disk, nor be shown again instead of asking the service. This model gives
  // the engine's disk cache no room, so it stores and reads nothing.
  webkit_web_context_set_cache_model(context_.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  g_signal_connect(context_.get(), "download-started", G_CALLBACK(CancelDownload), nullptr);

  gchar* cookies = g_build_filename(data_folder.c_str(), "cookies.sqlite", nullptr);
  webkit_cookie_manager_set_persistent_storage(webkit_web_context_get_cookie_manager(context_.get()), cookies,
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  g_free(cookies);
  settings_ = GObjectPtr<WebKitSettings>::Adopt(PaneSettings());
}

BrowserEngine::~BrowserEngine() {
  if (first_view_ != nullptr)
    g_object_remove_weak_pointer(G_OBJECT(first_view_), reinterpret_cast<gpointer*>(&first_view_));
}

WebKitWebView* BrowserEngine::CreateView(WebKitUserContentManager* content) {
  GObject* view = nullptr;
  if (first_view_ != nullptr) {
    view = G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", first_view_, "settings", settings_.get(),
                                 "user-content-manager", content, nullptr));
  } else {
    view = G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "settings", settings_.get(),
                                 "user-content-manager", content, nullptr));
    first_view_ = WEBKIT_WEB_VIEW(view);
    g_object_add_weak_pointer(view, reinterpret_cast<gpointer*>(&first_view_));
  }
  KeepPaneAtBarScale(WEBKIT_WEB_VIEW(view));
  return WEBKIT_WEB_VIEW(view);
}

}  // namespace divozar::desktop
