/* The top-level windows shown on the X screen of $DISPLAY, for a screen
 * that has no window manager:
 *
 *   janela-x mostra "GORV 8.0 - MODULO"     is a window shown (mapped) whose
 *                                           title starts with the text?
 *   janela-x fecha "Package Information"    asks that window to close, as a
 *                                           window manager's close button
 *                                           does (WM_DELETE_WINDOW)
 *
 * Exit status: 0 when such a window is shown (and, for "fecha", the request
 * was sent), 1 when none is, 2 when the screen cannot be reached. Built by
 * .ci/demo-sem-tela with the system's C compiler and libxcb (scripts/setup
 * installs both). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

static xcb_atom_t atomo(xcb_connection_t* c, const char* nome) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(nome), nome), NULL);
    xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

static int temTitulo(xcb_connection_t* c, xcb_window_t janela, const char* inicio) {
    xcb_get_window_attributes_reply_t* atributos =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, janela), NULL);
    const int visivel = atributos && atributos->map_state == XCB_MAP_STATE_VIEWABLE;
    free(atributos);
    if (!visivel) return 0;
    xcb_get_property_reply_t* nome = xcb_get_property_reply(
        c, xcb_get_property(c, 0, janela, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), NULL);
    if (!nome) return 0;
    const int tamanho = xcb_get_property_value_length(nome);
    const int igual =
        tamanho >= (int)strlen(inicio) && memcmp(xcb_get_property_value(nome), inicio, strlen(inicio)) == 0;
    free(nome);
    return igual;
}

int main(int argc, char** argv) {
    if (argc != 3 || (strcmp(argv[1], "mostra") != 0 && strcmp(argv[1], "fecha") != 0)) {
        fprintf(stderr, "uso: %s mostra|fecha INÍCIO-DO-TÍTULO\n", argv[0]);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "não foi possível abrir a tela %s\n", getenv("DISPLAY") ? getenv("DISPLAY") : "");
        return 2;
    }
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_tree_reply_t* arvore = xcb_query_tree_reply(c, xcb_query_tree(c, raiz), NULL);
    xcb_window_t alvo = XCB_WINDOW_NONE;
    if (arvore) {
        const xcb_window_t* filhas = xcb_query_tree_children(arvore);
        for (int i = 0; i < xcb_query_tree_children_length(arvore) && alvo == XCB_WINDOW_NONE; ++i)
            if (temTitulo(c, filhas[i], argv[2])) alvo = filhas[i];
        free(arvore);
    }
    if (alvo == XCB_WINDOW_NONE || strcmp(argv[1], "mostra") == 0) {
        xcb_disconnect(c);
        return alvo == XCB_WINDOW_NONE ? 1 : 0;
    }
    xcb_client_message_event_t pedido;
    memset(&pedido, 0, sizeof pedido);
    pedido.response_type = XCB_CLIENT_MESSAGE;
    pedido.format = 32;
    pedido.window = alvo;
    pedido.type = atomo(c, "WM_PROTOCOLS");
    pedido.data.data32[0] = atomo(c, "WM_DELETE_WINDOW");
    pedido.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, alvo, XCB_EVENT_MASK_NO_EVENT, (const char*)&pedido);
    xcb_flush(c);
    xcb_disconnect(c);
    return 0;
}
