// The options window's Sound, Ports, Display, Brightness/Contrast, Paths and VQX pages: their
// widgets and the cases of the window's notify procedures.
#pragma once

#include "dialogs/options_x11.h"

struct TOptionPageWidgets {
  // Sound page: the output type and the record button live with the object
  gwk_dropdown sound_mode_dd, sound_lib_dd, sound_device_dd, sound_time_dd, sound_delay_dd,
      sound_freq_dd, sound_format_dd;
  gwk_button record_but, wav_label, wav_choose, warn_overwrite_cb, internal_speaker_cb;

  // Ports page, per port: the type, the device, the pipes and the file sub-groups
  struct Port {
    gwk_dropdown type_dd;
    gwk_button dev_frame, dev_choose, dev_out_cb, dev_in_cb, dev_open;
    gwk_edit dev_ed;
    gwk_button pipe_frame, pipe_out_label, pipe_out_choose, pipe_in_label, pipe_in_choose,
        pipe_open;
    gwk_edit pipe_out_ed, pipe_in_ed;
    gwk_button file_frame, file_label, file_choose, file_empty;
  } port[3];

  // Display page
  gwk_dropdown frameskip_dd, borders_dd;
  gwk_button grille_cb, async_blit_cb, low_double_cb, med_double_cb, prefer_640_cb,
      screenshot_label, screenshot_choose;

  // Brightness/Contrast page
  IconGroup brightness_ig;  // the one image of the test picture
  gwk_button brightness_but, brightness_label, contrast_label;
  gwk_scrollbar brightness_sb, contrast_sb;

  // On Screen Display page: the disable box lives with the object
  gwk_button osd_disk_light_cb, osd_drive_info_cb, osd_scrollers_cb, osd_image_name_cb,
      osd_disable_cb;
  gwk_dropdown osd_time_dd[4];

  // Paths page: the suggestion list
  gwk_edit comline_ed[5];
  gwk_button comline_arrow[5];
  gwk_listview suggestions;

  // VQX page
  gwk_dropdown display_size_dd, model_dd, wake_up_dd;
  gwk_button capture_mouse_cb, hacks_cb, emu_detect_cb, hd6301_cb, key_click_cb, psg_cb,
      samples_cb, filter_cb, microwire_cb, slow_drive_cb;
};
extern TOptionPageWidgets OptP;

// A label and a drop-down filling the row up to RIGHT; the drop-down gets LIST's items.
void options_labelled_dd(gwk_dropdown& dd, int id, int x, int y, int right, const char* label,
                         const OptionItems& list, TOptionBox* box);
// A check box on the page.
void options_check_box(gwk_button& cb, int id, int x, int y, const char* text, bool checked,
                       TOptionBox* box);
// The folder of PATH (without its last "/") and the name after it.
EasyStr options_folder_of(const char* path);
const char* options_name_of(const char* path);

// Each page's cases: true when the control was the page's.
bool sound_button(TOptionBox* box, gwk_button* but);
bool sound_dropdown(TOptionBox* box, gwk_dropdown* dd);
bool ports_button(TOptionBox* box, gwk_button* but);
bool ports_dropdown(TOptionBox* box, gwk_dropdown* dd);
bool ports_edit(TOptionBox* box, gwk_edit* ed, int code);
bool display_button(TOptionBox* box, gwk_button* but);
bool display_dropdown(TOptionBox* box, gwk_dropdown* dd);
bool brightness_scrollbar(gwk_scrollbar* sb);
bool osd_button(TOptionBox* box, gwk_button* but);
bool osd_dropdown(TOptionBox* box, gwk_dropdown* dd);
bool paths_button(TOptionBox* box, gwk_button* but);
bool paths_edit(TOptionBox* box, gwk_edit* ed, int code);
bool paths_listview(TOptionBox* box, gwk_listview* lv, int code, intptr_t value);
bool vqx_button(TOptionBox* box, gwk_button* but);
bool vqx_dropdown(TOptionBox* box, gwk_dropdown* dd);

// The brightness and contrast value labels from the globals.
void options_colour_labels();

// The pages' hooks on options_pages_x.
void InstallOptionPagesX();
void InstallPortsPageX();
void InstallDisplayPagesX();
void InstallOSDPageX();
