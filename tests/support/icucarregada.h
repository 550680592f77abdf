#pragma once

#include <link.h>
#include <string>

namespace quarv::test {

// The ICU library the process holds (Qt's), by its file name; empty without one.
inline std::string icuCarregada() {
    std::string carregada;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* dados) {
            const std::string caminho(info->dlpi_name ? info->dlpi_name : "");
            const std::string base = caminho.substr(caminho.rfind('/') + 1);
            if (base.starts_with("libicuuc.so."))
                *static_cast<std::string*>(dados) = base;
            return 0;
        },
        &carregada);
    return carregada;
}

}  // namespace quarv::test
