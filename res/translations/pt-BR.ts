<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name></name>
    <message id="app-name">
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message id="version-label">
        <source>Version</source>
        <translation>Versão</translation>
    </message>
    <message id="copyright">
        <source>Copyright © 2026 Quorvan Corporation. All rights reserved.</source>
        <translation>Copyright © 2026 Quorvan Corporation. Todos os direitos reservados.</translation>
    </message>
    <message id="service-streaming">
        <source>Ustream</source>
        <translation>Ustream</translation>
    </message>
    <message id="service-twitter">
        <source>Twitter</source>
        <translation>Twitter</translation>
    </message>
    <message id="service-facebook">
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message id="account-streaming">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="account-twitter">
        <source>%2 @%1 (%3)</source>
        <translation>%2 @%1 (%3)</translation>
    </message>
    <message id="account-facebook">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="dont-show-again">
        <source>Don't show this again</source>
        <translation>Não mostrar novamente</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>Bem-vindo ao %1. 
Com este aplicativo, as configurações necessárias para a transmissão ao vivo serão transferidas para a sua câmera.</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>Conecte uma câmera compatível com transmissão ao vivo, ligue-a e clique em Avançar. 
OBSERVAÇÃO: no momento, nenhuma câmera compatível com transmissão ao vivo está conectada.</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>Conecte uma câmera compatível com transmissão ao vivo, ligue-a e clique em Avançar. 
OBSERVAÇÃO: no momento, duas ou mais câmeras compatíveis com transmissão ao vivo estão conectadas.</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>&amp;Escolher...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>Serviços de streaming</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>Redes sociais</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>Câmera:</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>SSID da rede:</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>Método de segurança:</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>Senha:</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>Destino do vídeo:</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>Canal:</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>Tamanho do vídeo:</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>Gravação:</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>Título:</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>Descrição:</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>Publicar mensagens em:</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>Mensagem:</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>Configuração necessária</translation>
    </message>
    <message id="not-checked">
        <source>%1 (not checked)</source>
        <translation>%1 (não verificado)</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>Configuração incompleta</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>LIGADO</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>DESLIGADO</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>Não salvar</translation>
    </message>
    <message id="video-size-176">
        <source>320 x 176</source>
        <translation>320 x 176</translation>
    </message>
    <message id="video-size-360">
        <source>640 x 360</source>
        <translation>640 x 360</translation>
    </message>
    <message id="video-size-480">
        <source>864 x 480</source>
        <translation>864 x 480</translation>
    </message>
    <message id="video-size-720">
        <source>1280 x 720</source>
        <translation>1280 x 720</translation>
    </message>
    <message id="wifi-subtitle">
        <source>Set up the Wi-Fi network used for streaming.</source>
        <translation>Configure a rede Wi-Fi usada para a transmissão.</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>Nenhuma</translation>
    </message>
    <message id="security-wep">
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message id="security-wpa">
        <source>WPA</source>
        <translation>WPA</translation>
    </message>
    <message id="show-password">
        <source>Show password</source>
        <translation>Mostrar senha</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>Insira as informações da sua conta e as configurações desejadas para o serviço de streaming.</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>Salvar o vídeo automaticamente no servidor do %1.</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>Nenhum canal criado</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>Para cada conta de rede social conectada à câmera, sua mensagem personalizada será publicada automaticamente quando você iniciar a transmissão ao vivo.</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>A autorização pode ser revogada por você ou pela rede social a qualquer momento. Se a publicação em uma rede social falhar por esse motivo, conecte-se novamente aqui.</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>Um link para o canal será adicionado ao final da sua mensagem.</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>Selecionar SSID</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>Selecione o SSID ao qual a câmera se conectará.</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>Procurando redes…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>Nenhuma rede encontrada.</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Não é possível pesquisar: o barramento de mensagens do sistema (D-Bus) não está acessível.</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>Não é possível pesquisar: o NetworkManager não está em execução.</translation>
    </message>
    <message id="wifi-scan-no-wlan-service">
        <source>No scan is possible: the Windows WLAN service is not running.</source>
        <translation>Não é possível pesquisar: o serviço WLAN do Windows não está em execução.</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>Não é possível pesquisar: este computador não tem dispositivo Wi-Fi.</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>Não é possível pesquisar: o NetworkManager não forneceu nenhuma lista de redes.</translation>
    </message>
    <message id="use-saved-password">
        <source>Use the saved password</source>
        <translation>Usar a senha salva</translation>
    </message>
    <message id="network-saved">
        <source>%1, saved on this computer</source>
        <translation>%1, salva neste computador</translation>
    </message>
    <message id="network-saved-away">
        <source>%1, saved on this computer, not in range</source>
        <translation>%1, salva neste computador, fora de alcance</translation>
    </message>
    <message id="network-saved-tip">
        <source>Saved on this computer</source>
        <translation>Salva neste computador</translation>
    </message>
    <message id="network-saved-away-tip">
        <source>Saved on this computer; not in range</source>
        <translation>Salva neste computador; fora de alcance</translation>
    </message>
    <message id="saved-password-asking">
        <source>Asking this computer for the saved password…</source>
        <translation>Pedindo a senha salva a este computador…</translation>
    </message>
    <message id="saved-password-not-available">
        <source>Saved password not used: this system offers no saved networks.</source>
        <translation>Senha salva não usada: este sistema não oferece redes salvas.</translation>
    </message>
    <message id="saved-password-no-bus">
        <source>Saved password not used: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Senha salva não usada: o barramento de mensagens do sistema (D-Bus) não está acessível.</translation>
    </message>
    <message id="saved-password-no-networkmanager">
        <source>Saved password not used: NetworkManager is not running.</source>
        <translation>Senha salva não usada: o NetworkManager não está em execução.</translation>
    </message>
    <message id="saved-password-not-saved">
        <source>Saved password not used: this computer no longer has the network saved.</source>
        <translation>Senha salva não usada: este computador não tem mais a rede salva.</translation>
    </message>
    <message id="saved-password-refused">
        <source>Saved password not used: the system did not allow reading it.</source>
        <translation>Senha salva não usada: o sistema não permitiu lê-la.</translation>
    </message>
    <message id="saved-password-agent-owned">
        <source>Saved password not used: it is kept in your keyring, not by the system.</source>
        <translation>Senha salva não usada: ela fica no seu chaveiro, não com o sistema.</translation>
    </message>
    <message id="saved-password-ask-every-time">
        <source>Saved password not used: the network asks for its password every time.</source>
        <translation>Senha salva não usada: a rede pede a senha toda vez.</translation>
    </message>
    <message id="saved-password-none">
        <source>Saved password not used: the network has no saved password.</source>
        <translation>Senha salva não usada: a rede não tem senha salva.</translation>
    </message>
    <message id="saved-password-enterprise">
        <source>Saved password not used: the network uses 802.1X (enterprise) sign-in.</source>
        <translation>Senha salva não usada: a rede usa login 802.1X (empresarial).</translation>
    </message>
    <message id="saved-password-sae-only">
        <source>Saved password not used: the network uses WPA3 only, which the camera lacks.</source>
        <translation>Senha salva não usada: a rede usa somente WPA3, que a câmera não suporta.</translation>
    </message>
    <message id="saved-password-unsupported">
        <source>Saved password not used: the camera lacks the network's security method.</source>
        <translation>Senha salva não usada: a câmera não suporta o método de segurança da rede.</translation>
    </message>
    <message id="saved-password-wep-key">
        <source>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</source>
        <translation>Senha salva não usada: uma chave WEP tem 5 ou 13 caracteres ou 10 ou 26 dígitos hexadecimais.</translation>
    </message>
    <message id="saved-password-too-long">
        <source>Saved password not used: it does not fit the camera's settings.</source>
        <translation>Senha salva não usada: ela não cabe nas configurações da câmera.</translation>
    </message>
    <message id="saved-password-failed">
        <source>Saved password not used: NetworkManager did not give it.</source>
        <translation>Senha salva não usada: o NetworkManager não a forneceu.</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>As configurações necessárias para a transmissão do vídeo estão incompletas. 
Conclua as configurações necessárias mais tarde.</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>As configurações necessárias para salvar o vídeo estão incompletas. 
Conclua as configurações necessárias mais tarde.</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>Transferir agora as configurações atualizadas para a câmera?</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>Deseja sair da configuração?</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>Tem certeza de que deseja remover esta conta?</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>Câmera desconectada</translation>
    </message>
    <message id="camera-replaced">
        <source>Another camera took its place</source>
        <translation>Outra câmera foi conectada no lugar dela</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>As alterações que não foram transferidas não foram aplicadas à câmera.</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>Ocorreu um erro na sua última tentativa de transmissão ao vivo.</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>Consulte o manual sobre o erro %1.</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>Sobre o %1</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>Informações de licença</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>&amp;Avançar</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>Confirmamos que uma câmera compatível com transmissão ao vivo está conectada ao computador. 
Clique em Avançar.</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>&amp;Transferir para a câmera</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>&amp;Não transferir para a câmera</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>Se a combinação de SSID e senha estiver incorreta, a câmera não conseguirá se conectar à 
rede Wi-Fi. 
Verifique a conexão na câmera.</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>Muito longo: apenas a parte que cabe foi mantida.</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>Transferência concluída.</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>Falha na transferência.</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>Faça a transferência novamente.</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>(Opcional)</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>Uma câmera foi encontrada (%1), mas você não tem permissão para usá-la. 
Instale a regra do udev fornecida com o %2, desconecte a câmera, conecte-a novamente e clique em Avançar.</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>Não foi possível acessar %1 ou a resposta não foi a esperada. Seu login foi mantido; tente novamente mais tarde.</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>Não foi possível fazer login em %1: o serviço retornou credenciais maiores do que a câmera pode armazenar.</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>Não foi possível fazer login em %1: não foi possível acessar o serviço ou a resposta não foi a esperada. Tente novamente mais tarde.</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>A página de login não pode ser exibida porque o navegador integrado não pôde ser iniciado.</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>Para fazer login, é necessário o componente de navegador, que esta versão do programa não inclui. As contas que já estão na câmera são mantidas.</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>Não foi possível ler as configurações da câmera (%1). 
Verifique se a câmera está ligada e conectada e clique em Avançar para tentar novamente.</translation>
    </message>
    <message id="result-8000">
        <source>general failure</source>
        <translation>falha geral</translation>
    </message>
    <message id="result-8101">
        <source>camera busy</source>
        <translation>câmera ocupada</translation>
    </message>
    <message id="result-8102">
        <source>invalid parameter</source>
        <translation>parâmetro inválido</translation>
    </message>
    <message id="result-8103">
        <source>end of file</source>
        <translation>fim do arquivo</translation>
    </message>
    <message id="result-8105">
        <source>file not found</source>
        <translation>arquivo não encontrado</translation>
    </message>
    <message id="result-8106">
        <source>path not found</source>
        <translation>caminho não encontrado</translation>
    </message>
    <message id="result-8108">
        <source>access denied</source>
        <translation>acesso negado</translation>
    </message>
    <message id="result-8109">
        <source>disk full</source>
        <translation>disco cheio</translation>
    </message>
    <message id="result-810a">
        <source>already exists</source>
        <translation>já existe</translation>
    </message>
    <message id="result-810b">
        <source>too many open files</source>
        <translation>arquivos abertos demais</translation>
    </message>
    <message id="result-810d">
        <source>open failed</source>
        <translation>falha ao abrir</translation>
    </message>
    <message id="result-8116">
        <source>not supported or not found</source>
        <translation>sem suporte ou não encontrado</translation>
    </message>
    <message id="result-8117">
        <source>not empty</source>
        <translation>não está vazio</translation>
    </message>
    <message id="result-8119">
        <source>invalid file</source>
        <translation>arquivo inválido</translation>
    </message>
    <message id="result-811a">
        <source>device not ready</source>
        <translation>dispositivo não está pronto</translation>
    </message>
    <message id="result-8201">
        <source>time-out</source>
        <translation>tempo esgotado</translation>
    </message>
    <message id="result-8401">
        <source>out of memory or no device list</source>
        <translation>memória insuficiente ou sem lista de dispositivos</translation>
    </message>
    <message id="result-8601">
        <source>no serial number</source>
        <translation>sem número de série</translation>
    </message>
    <message id="result-unknown">
        <source>unknown result code</source>
        <translation>código de resultado desconhecido</translation>
    </message>
    <message id="result-in-use">
        <source>the camera is in use by another program</source>
        <translation>a câmera está sendo usada por outro programa</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1 é longo demais para a câmera. Encurte-o e transfira novamente.</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>A câmera não guardou %1 como foi enviado. Transfira novamente.</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>A página de login não pode ser exibida porque o navegador integrado não funciona com direitos de administrador (root). Inicie o programa como usuário comum para fazer login.</translation>
    </message>
</context>
</TS>
